/*
 * Drives the game through its scenes without a player. Both runs reload a scene through one
 * helper, which sets the shared game values first and reports whether the scene is still the
 * current one a frame later. One run feeds seeded input straight into the game; the other removes
 * an object and lets the bot play on. The caller's step function advances the frames, and warnings
 * are counted as the log's growth during the run.
 */
#include "autoplay/sweep.h"

#include <random>

#include "autoplay/autoplay.h"
#include "kitchen/scene_names.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {

// The process-wide values a scene expects when reached by play: its dish, level 1.
void valuesFor(Game& g, const std::string& scene) {
    int dish = 1;
    for (auto [names, d] : {std::pair{"scene4 scene5 selection2", 2}, {"scene6 scene7 selection3", 3},
                            {"scene8 scene9 scene10 scene11 selection4", 4}}) {
        // Spaces on both ends make this a whole-word search: " scene1 " is not found inside "
        // scene10 ". A scene in none of the lists keeps dish 1.
        std::string list = std::string(" ") + names + " ";
        if (list.find(" " + scene + " ") != std::string::npos) dish = d;
    }
    g.value("levelcount") = dish;
    g.value("ChractersAppers") = 1;
    g.value("fruitcount") = dish == 4 ? 1 : 0;
}

// False means the first frame already led to another scene, so callers skip it. Lifting the finger
// first keeps an old press out of the new scene.
bool load(Game& g, const std::function<void()>& step, const std::string& scene) {
    valuesFor(g, scene);
    g.input().fingerDown = false;
    g.loadScene(scene);
    step();
    return g.sceneName() == scene;
}

}  // namespace

std::vector<std::string> allScenes() {
    std::vector<std::string> v(kSceneNames.begin(), kSceneNames.end());
    v.emplace_back(kCounterScene);
    return v;
}

StressReport touchStorm(Game& g, const std::function<void()>& step, int touches, uint64_t seed) {
    StressReport r;
    std::mt19937_64 rng(seed);
    const size_t warned = g.log().warningCount();
    for (const auto& scene : allScenes()) {
        if (!load(g, step, scene)) continue;
        ++r.scenes;
        Vec2 size = g.camera().screen;
        std::uniform_real_distribution<float> x(0, size.x), y(0, size.y);
        Input& in = g.input();
        for (int t = 0; t < touches; ++t, ++r.touches) {
            // A scene left by a touch (Next, back) is brought back, so every touch lands here.
            if (g.sceneName() != scene && !load(g, step, scene)) break;
            // 0 is the back key, 1 to 5 are taps, 6 to 9 are drags of 0 to 29 moves.
            const int kind = int(rng() % 10);
            if (kind == 0) {  // the back key
                in.backDown = true;
                step();
                in.backDown = false;
                continue;
            }
            in.fingerScreen = {x(rng), y(rng)};
            in.fingerDown = true;
            step();
            const int moves = kind < 6 ? 0 : int(rng() % 30);  // taps, and drags of up to half a second
            for (int m = 0; m < moves; ++m) {
                in.fingerScreen = in.fingerScreen + Vec2{float(int(rng() % 41) - 20), float(int(rng() % 41) - 20)};
                step();
            }
            // The lift gets its own frame, so the next touch arrives as a new press.
            in.fingerDown = false;
            step();
        }
        in.fingerDown = false;
    }
    r.warnings = int(g.log().warningCount() - warned);
    return r;
}

StressReport deletionSweep(Game& g, const std::function<void()>& step, double seconds, int stride) {
    StressReport r;
    const size_t warned = g.log().warningCount();
    for (const auto& scene : allScenes()) {
        if (!load(g, step, scene)) continue;
        ++r.scenes;
        const size_t count = g.scene()->objects().size();
        // A stride of 0 or less counts as 1, otherwise the loop would not advance; 3 removes
        // objects 0, 3, 6.
        for (size_t i = 0; i < count; i += size_t(std::max(1, stride))) {
            // A fresh load each round brings back the object removed before, so only one is taken
            // out at a time.
            if (!load(g, step, scene)) break;
            auto objs = g.scene()->objects();
            // The count came from an earlier load, and this one may hold fewer objects.
            if (i >= objs.size()) break;
            g.scene()->destroy(*objs[i]);
            ++r.removed;
            AutoPlayer::Options o;
            o.dish = g.value("levelcount");
            o.sceneLimit = seconds;
            AutoPlayer bot(g, o);
            const double until = g.time() + seconds;
            while (g.time() < until && g.sceneName() == scene && !g.quitRequested()) {
                bot.tick();
                if (bot.finished()) break;
                step();
            }
            g.input().fingerDown = false;
        }
    }
    r.warnings = int(g.log().warningCount() - warned);
    return r;
}

}  // namespace tb
