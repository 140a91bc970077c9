#pragma once
// What a dish is: the one table every menu, kitchen, front end and tool reads.
#include <array>
#include <span>
#include <string_view>

namespace tb {

/// A preparation-scene controller and the scene its Next button leads to.
struct ChainLink {
    const char* controller;
    const char* next;
};

struct Dish {
    int index;                            // the value of levelcount while it is played
    std::string_view name;                // as --autoplay names it
    const char* selection;                // its level-selection scene
    std::span<const char* const> scenes;  // its preparation scenes, the first kitchen first
    std::span<const ChainLink> chain;     // controllers of those scenes with no station of their own
    const char* firstScene() const { return scenes.front(); }
};

inline constexpr std::string_view kCounterScene = "counter1";

namespace dish_data {
inline constexpr const char* kDonutScenes[] = {"scene1", "scene2", "scene3"};
inline constexpr const char* kCupcakeScenes[] = {"scene4", "scene5"};
inline constexpr const char* kPancakeScenes[] = {"scene6", "scene7"};
inline constexpr const char* kTartScenes[] = {"scene8", "scene9", "scene10", "scene11"};
inline constexpr ChainLink kDonutChain[] = {
    {"donutmixing1", "scene2"}, {"donutmixing2", "scene3"}, {"donutmoulding", "counter1"}};
inline constexpr ChainLink kCupcakeChain[] = {{"CupCakeMixing", "scene5"}, {"cupcakemoulding", "counter1"}};
inline constexpr ChainLink kPancakeChain[] = {{"pancakemixing", "scene7"}, {"pancakemaking", "counter1"}};
inline constexpr ChainLink kTartChain[] = {{"tartmixing", "scene9"}, {"tartmoulding", "scene10"}};
}  // namespace dish_data

/// Dishes in the order of their index (1 donuts, 2 cupcakes, 3 pancakes, 4 tarts).
inline constexpr std::array<Dish, 4> kDishes{{
    {1, "donuts", "selection1", dish_data::kDonutScenes, dish_data::kDonutChain},
    {2, "cupcakes", "selection2", dish_data::kCupcakeScenes, dish_data::kCupcakeChain},
    {3, "pancakes", "selection3", dish_data::kPancakeScenes, dish_data::kPancakeChain},
    {4, "tarts", "selection4", dish_data::kTartScenes, dish_data::kTartChain},
}};

/// The counter's controller ends every chain and leads nowhere by Next.
inline constexpr ChainLink kCounterLink{"counter1", ""};

/// The dish with that index, or null outside 1..4.
inline const Dish* dishAt(int index) {
    return index >= 1 && size_t(index) <= kDishes.size() ? &kDishes[size_t(index - 1)] : nullptr;
}
/// The dish of that --autoplay name, or null.
inline const Dish* dishNamed(std::string_view name) {
    for (const Dish& d : kDishes)
        if (d.name == name) return &d;
    return nullptr;
}

/// First preparation scene and level-selection scene of a dish; empty outside 1..4.
inline const char* firstSceneOfDish(int dish) {
    const Dish* d = dishAt(dish);
    return d ? d->firstScene() : "";
}
inline const char* levelSelectionOfDish(int dish) {
    const Dish* d = dishAt(dish);
    return d ? d->selection : "";
}

}  // namespace tb
