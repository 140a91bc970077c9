#include "cues/touch_answers.h"

#include <cmath>
#include <memory>

#include "cues/touch_play.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/touch_router.h"
#include "platform/trace_event.h"

namespace tb {

namespace {

struct Burst {
    const char* name;
    std::vector<std::string> images;
    float speed, gravity, size;
};
// Small puffs at the finger, a few at a time: a touch, not a celebration.
const Burst kBursts[] = {
    {"PlaySparkle", {"sparkle", "star"}, 1.8f, -1.5f, 0.26f},
    {"PlayBubbles", {"drop_liquid", "sparkle"}, 1.4f, 1.0f, 0.2f},
    {"PlaySteam", {"steam_puff"}, 0.9f, 0.8f, 0.4f},
};

void makeBurst(Game& g, const Burst& b) {
    GameObject& o = g.persistent().create(b.name);
    ParticleEmitter e;
    EmitterConfig& c = e.config;
    c.resources = b.images;
    c.burst = kPlayBurst;
    c.duration = 0.05f;
    c.lifetime = 0.6f;
    c.lifetimeSpread = 0.15f;
    c.speed = b.speed;
    c.speedSpread = 0.5f;
    c.spread = 70;
    c.gravity = {0, b.gravity};
    c.size = b.size;
    c.sizeSpread = b.size / 3;
    c.spin = 120;
    c.order = 80;
    e.reservePeak();
    o.particles = std::move(e);
}

// The topmost picture under the point, as the finger sees the scene: its order, or none.
bool topPicture(Game& g, Vec3 w, const GameObject*& top, int& order) {
    top = nullptr;
    g.scene()->forEachObject([&](GameObject* o) {
        if (!TouchRouter::pictureUnder(*o, w)) return;
        if (!top || o->sprite->order >= order) { top = o; order = o->sprite->order; }
    });
    return top != nullptr;
}

bool within(const GameObject* o, const GameObject& owner) {
    for (; o; o = o->parent())
        if (o == &owner) return true;
    return false;
}

}  // namespace

TouchPlay* playTarget(Game& g, Vec3 w) {
    if (!g.scene()) return nullptr;
    TouchPlay* best = nullptr;
    g.scene()->forEachScripted([&](GameObject* o) {
        auto* t = dynamic_cast<TouchPlay*>(o->script("TouchPlay"));
        if (!t || o->destroyed() || !t->live() || !t->covers(w)) return;
        if (!best || t->order() >= best->order()) best = t;
    });
    if (!best) return nullptr;
    // Under a picture drawn over it (a jar in front of a painted shelf) it is not what was touched.
    const GameObject* top = nullptr;
    int order = 0;
    if (topPicture(g, w, top, order) && order > best->order() && !within(top, best->object())) return nullptr;
    return best;
}

void installTouchAnswers(Game& g) {
    struct State {
        ObjectId shaking, wiggling;
        double shakeUntil = -1, wiggleUntil = -1;
        Random rng{7};  // its own draws: a touch for fun leaves the game's random sequence alone
    };
    auto st = std::make_shared<State>();
    for (const Burst& b : kBursts) makeBurst(g, b);
    TouchAnswers a;
    a.tapped = [&g](GameObject&) { g.playClip(kTapClip, 0.7f); };
    // Plays with what the press met: its sound and a puff at the finger, a wiggle for a decoration.
    auto play = [&g, st](TouchPlay& t, Vec3 w) {
        const PlayLook& look = playLook(t.answer);
        g.playClip(look.clip, kPlayVolume);
        if (GameObject* burst = g.persistent().find(look.burst); burst && burst->particles) {
            burst->localPosition = {w.x, w.y, 0};
            burst->particles->play({w.x, w.y, 0}, st->rng);
            g.emit(TraceEvent("particles").text("name", burst->name()).text("op", "play"));
        }
        GameObject& o = t.object();
        if (t.answer != PlayAnswer::Wiggle || !o.sprite) return;
        // A wiggle about its own place, one at a time, so it always comes back upright.
        if (st->wiggling == o.id() && g.time() < st->wiggleUntil) return;
        st->wiggling = o.id();
        st->wiggleUntil = g.time() + 2 * kWiggleTime;
        float z = o.localRotation.z;
        ObjectId id = o.id();
        g.tweens().rotate(o, {0, 0, z + kWiggleAngle}, kWiggleTime, Space::Local).ease(Ease::OutQuad).onComplete(o, [&g, id, z] {
            if (GameObject* back = g.resolve(id)) g.tweens().rotate(*back, {0, 0, z}, kWiggleTime, Space::Local).ease(Ease::OutElastic);
        });
    };
    a.refused = [&g, st, play](GameObject& o) {
        // A busy station comes first: what cooks there (a pancake not yet done) is not refused.
        Vec3 w = g.camera().screenToWorld(g.input().fingerScreen);
        if (TouchPlay* t = playTarget(g, w); t && !t->whilePlaying.empty()) return play(*t, w);
        // One shake at a time per object, so a drumming finger cannot walk it away.
        if (st->shaking == o.id() && g.time() < st->shakeUntil) return;
        st->shaking = o.id();
        st->shakeUntil = g.time() + kNotNowTime;
        g.playClip(kNotNowClip, 0.6f);
        g.tweens().punch(o, {kNotNowShake, 0, 0}, kNotNowTime);
    };
    a.missed = [&g, play](Vec3 w) {
        if (TouchPlay* t = playTarget(g, w)) play(*t, w);
    };
    g.setTouchAnswers(std::move(a));
    GameObject& help = g.persistent().create("IdleHelp");
    g.attach(help, "IdleHelp");
}

}  // namespace tb
