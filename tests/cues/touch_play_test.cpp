// Things to touch for fun while a step waits: every decoration of every scene answers a touch
// somewhere with its sound and a puff (and a wiggle that comes back, where it has a picture of
// its own); a busy station answers only while its sound plays; neither changes a step.
#include <doctest/doctest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cues/touch_answers.h"
#include "cues/touch_play.h"
#include "kitchen/dishes.h"
#include "kitchen/scene_names.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/game_fixture.h"

using tb::GameObject;
using tb::TouchPlay;
using tb::Vec3;

namespace {

struct Play : tb::test::GameFixture {
    Play() { tb::installTouchAnswers(*game); }
    void open(const std::string& scene) {
        // Past the first-run notice and the kitchens' loading curtain.
        play("setting AdsPopUp 1\nset levelcount 1\nscene " + scene + "\nwait 4\n");
        events.clear();
    }
    std::vector<TouchPlay*> plays() {
        std::vector<TouchPlay*> out;
        game->scene()->forEachScripted([&](GameObject* o) {
            if (auto* t = dynamic_cast<TouchPlay*>(o->script("TouchPlay"))) out.push_back(t);
        });
        return out;
    }
    /// A point of its area where a press plays with it, searched on a grid; false if none.
    bool spot(TouchPlay& t, Vec3& at) {
        for (float fy = -0.4f; fy <= 0.41f; fy += 0.1f)
            for (float fx = -0.4f; fx <= 0.41f; fx += 0.1f) {
                tb::Vec2 area = t.hasSize ? t.size : t.object().sprite->size;
                Vec3 p = t.object().worldPosition();
                Vec3 s = t.object().worldScale();
                Vec3 w{p.x + (t.offset.x + fx * area.x) * s.x, p.y + (t.offset.y + fy * area.y) * s.y, 0};
                if (!game->touchedAt(game->camera().worldToScreen(w)) && !game->notNowTarget(w) && tb::playTarget(*game, w) == &t) {
                    at = w;
                    return true;
                }
            }
        return false;
    }
    void touch(Vec3 w) {
        game->input().fingerDown = true;
        game->input().fingerScreen = game->camera().worldToScreen(w);
        frames(1);
        game->input().fingerDown = false;
        frames(1);
    }
    int clips(const std::string& name) const { return countEvents("clip", "name", name); }
};

std::vector<std::string> everyScene() {
    std::vector<std::string> out(tb::kSceneNames.begin(), tb::kSceneNames.end());
    out.emplace_back(tb::kCounterScene);
    return out;
}

}  // namespace

TEST_CASE("every decoration of every scene answers a touch with its sound, a puff and a wiggle that comes back") {
    for (const std::string& scene : everyScene()) {
        CAPTURE(scene);
        Play p;
        p.open(scene);
        int decorations = 0;
        for (TouchPlay* t : p.plays()) {
            if (!t->whilePlaying.empty()) continue;
            ++decorations;
            GameObject& o = t->object();
            CAPTURE(o.name());
            Vec3 at;
            REQUIRE_MESSAGE(p.spot(*t, at), "nowhere to touch it: covered, or not on the screen");
            const float rot = o.localRotation.z;
            p.events.clear();
            p.touch(at);
            CHECK(p.clips("boing") == 1);
            CHECK(p.countEvents("particles", "name", "PlaySparkle") == 1);
            if (o.sprite) {
                CHECK(o.localRotation.z != doctest::Approx(rot));
                p.run(0.5);
                CHECK(o.localRotation.z == doctest::Approx(rot).epsilon(1e-4));
            }
            p.run(0.3);
        }
        // The shop's sun, door, sign, window and flowers; the kitchens' window and shelves; the
        // level screens' badge; the counter's shelves and window.
        CHECK(decorations > 0);
    }
}

TEST_CASE("a busy station answers only while its sound plays, and the step goes on untouched") {
    struct Case {
        const char* scene;
        const char* play;
        const char* sound;
        const char* clip;
    };
    for (Case c : {Case{"scene1", "BowlPourPlay", "watersound", "bubbles"}, Case{"scene1", "BowlMixPlay", "beatersound", "twinkle"},
                   Case{"scene4", "BowlPourPlay", "floursound", "bubbles"}, Case{"scene7", "PanPlay", "frysound", "crackle"},
                   Case{"scene9", "TinPlay", "poursound", "twinkle"}}) {
        CAPTURE(c.scene);
        CAPTURE(c.play);
        Play p;
        p.open(c.scene);
        auto* t = dynamic_cast<TouchPlay*>(p.obj(c.play).script("TouchPlay"));
        REQUIRE(t);
        CHECK_FALSE(t->live());
        p.game->playSound(p.obj(c.sound));
        REQUIRE(t->live());
        Vec3 at;
        REQUIRE(p.spot(*t, at));
        p.game->stopSound(p.obj(c.sound));
        p.events.clear();
        p.touch(at);  // quiet: nothing to play with there
        CHECK(p.clips(c.clip) == 0);
        p.game->playSound(p.obj(c.sound));
        const size_t before = p.events.size();
        p.touch(at);
        CHECK(p.clips(c.clip) == 1);
        // Only the answer itself: its clip and its puff, no step, no button, no setting.
        for (size_t i = before; i < p.events.size(); ++i) {
            const std::string ev = p.events[i].value("ev", "");
            CHECK_MESSAGE((ev == "clip" || ev == "particles"), p.events[i].dump());
        }
    }
}

TEST_CASE("a tap on the pancake while it fries sizzles; it says \"not now\" only once the pan is quiet") {
    Play p;
    // The pan kitchen up to the frying: heat on, butter in, the bowl poured.
    p.play("scene scene7\nwait 3.6\ntap ON2\nwait 0.3\ndrag butter Box 0.6\nwait 5.2\ndrag Bowl Box 0.6\nwait 9\n");
    REQUIRE(p.obj("frysound").audio->playing);
    REQUIRE(p.obj("baked").alpha() > 0.05f);  // the pancake shows: a button not usable yet
    const Vec3 pancake = p.obj("baked").worldPosition();
    p.events.clear();
    p.touch(pancake);
    CHECK(p.clips("crackle") == 1);
    CHECK(p.clips(tb::kNotNowClip) == 0);
    p.game->stopSound(p.obj("frysound"));
    p.run(0.5);
    p.touch(pancake);
    CHECK(p.clips("crackle") == 1);
    CHECK(p.clips(tb::kNotNowClip) == 1);
}
