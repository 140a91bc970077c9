#pragma once
// Whether the window's stand-in ads service may show its cards: a parent's choice in the
// parents' menu, stored beside the progress. Absent or 0: it answers as offline does, so a
// child playing alone meets no card and no banner.
namespace tb::ads {

inline constexpr const char* kCardsKey = "AdCards";

}  // namespace tb::ads
