#pragma once
// Every scene of the game, by the name used to load it.
#include <array>
#include <string_view>

namespace tb {

inline constexpr std::array<std::string_view, 17> kSceneNames{
    "mainmenu", "selection", "selection1", "selection2", "selection3", "selection4",
    "scene1", "scene2", "scene3", "scene4", "scene5", "scene6", "scene7", "scene8", "scene9", "scene10",
    "scene11", /* and the counter: */
};
inline constexpr std::string_view kCounterScene = "counter1";
/// The QA panel of the ads layer; no scene of the game leads there.
inline constexpr std::string_view kAdsTestScene = "adstest";

}  // namespace tb
