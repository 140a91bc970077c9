#include "cues/touch_answers.h"

#include <memory>

#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

void installTouchAnswers(Game& g) {
    struct Shaking {
        ObjectId id;
        double until = -1;
    };
    auto shaking = std::make_shared<Shaking>();
    TouchAnswers a;
    a.tapped = [&g](GameObject&) { g.playClip(kTapClip, 0.7f); };
    a.refused = [&g, shaking](GameObject& o) {
        // One shake at a time per object, so a drumming finger cannot walk it away.
        if (shaking->id == o.id() && g.time() < shaking->until) return;
        *shaking = {o.id(), g.time() + kNotNowTime};
        g.playClip(kNotNowClip, 0.6f);
        g.tweens().punch(o, {kNotNowShake, 0, 0}, kNotNowTime);
    };
    g.setTouchAnswers(std::move(a));
    GameObject& help = g.persistent().create("IdleHelp");
    g.attach(help, "IdleHelp");
}

}  // namespace tb
