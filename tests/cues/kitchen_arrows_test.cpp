// The hint arrows of every kitchen and the counter, on a whole level of each dish played by a
// child who waits for help before every touch: never two arrows at once, and the arrow shown
// points at what the next touch reaches (the thing pressed, or where it is carried to).
#include <doctest/doctest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "support/child_walk.h"

using tb::GameObject;
using tb::Vec3;

namespace {

struct Arrow {
    std::string name;
    Vec3 point;  // just below the tip: what it shows
    Vec3 at;
    float half;  // of the picture's longer side
};

// The window's speaker and held parents' button, 8 to 128 px along the top left corner of the
// 960 x 640 picture, in world units.
bool overCornerButtons(const Arrow& a) { return a.at.x - a.half < -3.52f && a.at.y + a.half > 2.56f; }

std::vector<Arrow> arrowsShown(tb::test::GameFixture& f) {
    std::vector<Arrow> out;
    auto look = [&](tb::Scene& sc) {
        sc.forEachObject([&](GameObject* o) {
            if (!tb::test::drawnNow(*o) || o->sprite->resource != "arrow_down") return;
            Vec3 p = o->worldPosition();
            if (std::fabs(p.x) > 4.8f || std::fabs(p.y) > 3.2f) return;
            // The picture points down; turned about z it points the turned way.
            float reach = o->sprite->size.y * std::fabs(o->worldScale().y) / 2 + 0.3f;
            float r = o->worldRotation().z * 3.14159265f / 180;
            out.push_back({o->name(), {p.x + reach * std::sin(r), p.y - reach * std::cos(r), 0}, p, reach - 0.3f});
        });
    };
    if (f.game->scene()) look(*f.game->scene());
    look(f.game->persistent());  // the idle help's own arrow
    return out;
}

// How far the point lies outside the object's picture or touch area (0: on it).
float distanceTo(tb::test::GameFixture& f, GameObject& o, Vec3 w) {
    float best = 1e9f;
    auto box = [&](tb::Vec2 size, tb::Vec2 offset) {
        Vec3 c = o.toWorld({offset.x, offset.y, 0}), s = o.worldScale();
        float hx = std::fabs(size.x * s.x) / 2, hy = std::fabs(size.y * s.y) / 2;
        float dx = std::max(0.f, std::fabs(w.x - c.x) - hx), dy = std::max(0.f, std::fabs(w.y - c.y) - hy);
        best = std::min(best, std::hypot(dx, dy));
    };
    if (o.sprite) box(o.sprite->size, {0, 0});
    if (o.volume) box(o.volume->size, o.volume->offset);
    (void)f;
    return best;
}

}  // namespace

TEST_CASE("one hint arrow at a time in every kitchen step, over what the next touch reaches") {
    const char* dishes[] = {"", "donuts", "cupcakes", "pancakes", "tarts"};
    for (int dish = 1; dish <= 4; ++dish) {
        CAPTURE(dishes[dish]);
        tb::test::ChildWalk walk;
        std::vector<Arrow> last;
        int doubled = 0, astray = 0, cornered = 0;
        std::ostringstream report;
        bool onUsable = false;
        walk.whileWaiting = [&](tb::test::GameFixture& f) {
            last = arrowsShown(f);
            for (auto& a : last)
                if (overCornerButtons(a) && cornered++ < 3)
                    report << f.game->sceneName() << " at " << f.game->time() << " s: " << a.name << " lies over the corner buttons\n";
            // Where more than one thing can be used next (the bowl's ingredients), any of them.
            onUsable = false;
            if (last.size() == 1)
                f.game->scene()->forEachObject([&](GameObject* o) {
                    if (tb::test::drawnNow(*o) && f.game->takesTouch(*o) && distanceTo(f, *o, last[0].point) < 0.4f)
                        onUsable = true;
                });
            if (last.size() > 1 && doubled++ < 3) {
                report << f.game->sceneName() << " at " << f.game->time() << " s shows";
                for (auto& a : last) report << " " << a.name << " (" << a.point.x << ", " << a.point.y << ")";
                report << "\n";
            }
        };
        walk.onPress = [&](tb::test::GameFixture& f, const tb::test::ChildWalk::Press& p) {
            if (last.size() != 1 || !p.pressed) return;
            const Arrow& a = last.front();
            bool onPressed = distanceTo(f, *p.pressed, a.point) < 0.4f;
            // A carried item may be shown its place instead: an open drop volume under the tip.
            bool carriedThere = false;
            if ((p.releasedAt - p.at).length() > 0.5f)
                f.game->scene()->forEachObject([&](GameObject* o) {
                    if (o != p.pressed && o->volume && o->volume->enabled && o->activeInHierarchy() && !o->button &&
                        !f.game->takesTouch(*o) && !o->behaviours().empty() && distanceTo(f, *o, a.point) < 0.2f)
                        carriedThere = true;
                });
            if (!onPressed && !carriedThere && !onUsable && astray++ < 5)
                report << f.game->sceneName() << " at " << f.game->time() << " s: " << a.name << " shows (" << a.point.x
                       << ", " << a.point.y << ") but the touch went to " << p.pressed->name() << "\n";
            last.clear();
        };
        CHECK(walk.play(dish));
        CHECK_MESSAGE(doubled == 0, report.str());
        CHECK_MESSAGE(astray == 0, report.str());
        CHECK_MESSAGE(cornered == 0, report.str());
    }
}
