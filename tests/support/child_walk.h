#pragma once
// A whole level of one dish played by the autoplay bot as a slow child would: before each
// press in a kitchen or at the counter the finger stays up long enough for the idle help to
// show its arrow. Callers look at the game while it waits and at each press.
#include <cmath>
#include <functional>
#include <string>

#include "autoplay/autoplay.h"
#include "cues/touch_answers.h"
#include "platform/ads_service.h"
#include "game_fixture.h"

namespace tb::test {

inline bool kitchenOrCounter(const std::string& scene) {
    return scene == "counter1" || (scene.rfind("scene", 0) == 0 && scene.size() <= 7);
}

/// Whether the object is drawn now (active, visible, not see-through, not shrunk away).
inline bool drawnNow(const GameObject& o) {
    if (o.destroyed() || !o.activeInHierarchy() || !o.sprite || !o.sprite->visible || o.alpha() < 0.05f) return false;
    Vec3 s = o.worldScale();
    return std::fabs(s.x) > 0.05f && std::fabs(s.y) > 0.05f;
}

struct ChildWalk {
    struct Press {
        Vec3 at;              // where the finger went down (world)
        Vec3 releasedAt;      // where it came up
        GameObject* pressed;  // what the press reached (valid until the next frame)
    };
    double waitBeforePress = 6;  // past IdleHelp::kArrowAfter, short of its hand
    std::function<void(GameFixture&)> whileWaiting;        // each frame of a wait
    std::function<void(GameFixture&, const Press&)> onPress;  // once the press is released
    std::function<void(GameFixture&, GameObject&)> onDown;    // in the frame the press lands

    /// Plays dish (1..4) at level 1; false when the bot did not win.
    bool play(int dish) {
        GameFixture f;
        installTouchAnswers(*f.game);  // as the game runs: the idle help included
        f.game->loadScene("mainmenu");
        AutoPlayer::Options o;
        o.dish = dish;
        AutoPlayer bot(*f.game, o);
        Input& in = f.game->input();
        bool wasDown = false;
        Press press{};
        ObjectId pressedId;
        for (int i = 0; i < 60 * 60 * 30 && !bot.finished(); ++i) {
            bot.tick();
            bool down = in.fingerDown;
            if (down && !wasDown && kitchenOrCounter(f.game->sceneName()) && !f.game->ads().fullScreen()) {
                Vec2 held = in.fingerScreen;
                in.fingerDown = false;
                for (int k = 0; k < int(waitBeforePress * 60); ++k) {
                    f.game->frame(1.0 / 60);
                    if (whileWaiting) whileWaiting(f);
                }
                in.fingerDown = true;
                in.fingerScreen = held;
            }
            f.game->frame(1.0 / 60);
            Vec3 w = f.game->camera().screenToWorld(in.fingerScreen);
            if (down && !wasDown) {
                press = {w, w, nullptr};
                pressedId = in.pressed;
                GameObject* hit = f.game->resolve(pressedId);
                if (hit && onDown && kitchenOrCounter(f.game->sceneName())) onDown(f, *hit);
            }
            if (!down && wasDown && kitchenOrCounter(f.game->sceneName())) {
                press.releasedAt = w;
                press.pressed = f.game->resolve(pressedId);
                if (onPress) onPress(f, press);
            }
            wasDown = down;
        }
        return bot.won();
    }
};

}  // namespace tb::test
