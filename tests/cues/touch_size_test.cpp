// Every thing a child can touch takes touches over at least 0.85 world units (85 px of the
// 960 x 640 picture) on its short side, whatever the size of its picture: on every scene as it
// loads, and on the things pressed in a whole level of each dish (where some have shrunk or
// are still growing in).
#include <doctest/doctest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "kitchen/scene_names.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/child_walk.h"

using tb::GameObject;

namespace {

constexpr float kLeast = 0.85f;

// The short side of what takes the press: the volume when it has one, else the picture.
float shortSide(const GameObject& o) {
    tb::Vec2 size = o.volume ? o.volume->size : o.sprite ? o.sprite->size : tb::Vec2{0, 0};
    tb::Vec3 s = o.worldScale();
    return std::min(std::fabs(size.x * s.x), std::fabs(size.y * s.y));
}

bool touchable(tb::Game& g, const GameObject& o) {
    bool item = !o.tag.empty() && o.tag != "Untagged" && o.volume;
    return o.activeInHierarchy() && (o.button || item || g.takesTouch(o));
}

}  // namespace

TEST_CASE("every touchable thing of every scene is at least 0.85 across, as it loads") {
    std::vector<std::string> scenes(tb::kSceneNames.begin(), tb::kSceneNames.end());
    scenes.emplace_back(tb::kCounterScene);
    for (const std::string& name : scenes) {
        CAPTURE(name);
        tb::test::GameFixture f;
        f.load(name);
        f.frames(1);
        std::ostringstream small;
        f.game->scene()->forEachObject([&](GameObject* o) {
            tb::Vec3 s = o->worldScale();
            if (!touchable(*f.game, *o) || std::fabs(s.x) < 0.05f || std::fabs(s.y) < 0.05f) return;  // not grown in yet
            if (shortSide(*o) < kLeast - 1e-4f) small << o->name() << " " << shortSide(*o) << "; ";
        });
        CHECK_MESSAGE(small.str().empty(), small.str());
    }
}

// In play, where things shrink as they go (the oven at the back) or grow in (the counter's tray
// of tabs and toppings, the dish on the table): pressed the moment they take a touch.
TEST_CASE("what a child presses in the kitchens and at the counter of each dish is at least 0.85 across") {
    for (int dish = 1; dish <= 4; ++dish) {
        CAPTURE(dish);
        tb::test::ChildWalk walk;
        walk.waitBeforePress = 0;
        std::ostringstream small;
        walk.onDown = [&](tb::test::GameFixture& f, GameObject& o) {
            if (shortSide(o) < kLeast - 1e-4f && small.str().size() < 400) small << o.name() << " " << shortSide(o) << "; ";
        };
        CHECK(walk.play(dish));
        CHECK_MESSAGE(small.str().empty(), small.str());
    }
}
