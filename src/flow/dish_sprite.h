#pragma once
// A picture that follows the dish being made: one image per dish (donuts, cupcakes, pancakes,
// tarts), chosen by the dish index when the scene starts. Shared scenes (the counter) use it.
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace tb {

class DishSprite final : public Behaviour {
public:
    std::string_view typeName() const override { return "DishSprite"; }
    void configure(const Fields& f) override { images = f.texts("images"); }
    void start() override;
    std::vector<std::string> images;
};

}  // namespace tb
