#pragma once
// Every scene of the game, by the name used to load it: the menus, then what the dish table
// names, then the counter.
#include <array>
#include <string_view>

#include "kitchen/dishes.h"

namespace tb {

namespace scene_names_detail {
constexpr size_t count() {
    size_t n = 2 + kDishes.size();
    for (const Dish& d : kDishes) n += d.scenes.size();
    return n;
}
}  // namespace scene_names_detail

/// "mainmenu", "selection", each dish's level selection, each dish's kitchens (not the counter).
inline constexpr auto kSceneNames = [] {
    std::array<std::string_view, scene_names_detail::count()> out{};
    size_t n = 0;
    out[n++] = "mainmenu";
    out[n++] = "selection";
    for (const Dish& d : kDishes) out[n++] = d.selection;
    for (const Dish& d : kDishes)
        for (const char* s : d.scenes) out[n++] = s;
    return out;
}();
/// The QA panel of the ads layer; no scene of the game leads there.
inline constexpr std::string_view kAdsTestScene = "adstest";

}  // namespace tb
