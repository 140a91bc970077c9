/*
 * Gives objects their idle motion, blinking, finger turning and scrolling, plus the crack bursts.
 * The tween effects set up one motion in start() and leave the rest to the tween system, so they
 * need no update(). The blinking ones are pairs of methods that schedule each other through
 * Routine::wait. The scrolling scripts and HintUntilPressed work frame by frame instead, and
 * RotateAxix and CollisionScript act only on touch or trigger events.
 */
#include "cues/effects.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/game.h"
#include "platform/object.h"

namespace tb {

void ArrowBob::start() {
    GameObject& o = object();
    Vec3 p = o.worldPosition();
    game().tweens()
        .move(o, {p.x + step_.x, p.y + step_.y, 0}, 0.5, Space::World)
        .ease(Ease::OutSine)
        .loop(Loop::PingPong);
}

void ArrowEffect::start() {
    GameObject& o = object();
    Vec3 s = o.localScale;
    // Speed based, so the time depends on the starting scale: from 1 the 0.02 change at 0.1 per
    // second takes 0.2 s.
    game().tweens().scale(o, {0.98f, s.y, s.z}, 0.1).speedBased().ease(Ease::Linear).loop(Loop::PingPong);
}

void ButtonEffect::start() {
    GameObject& o = object();
    o.localRotation.z += 5;
    // Read after the 5 degree nudge. An upright object thus rocks between 5 and -5, 10 degrees at
    // 45 per second, or about 0.22 s each way.
    Vec3 r = o.worldRotation();
    game().tweens()
        .rotate(o, {r.x, r.y, -5}, 45, Space::World, AxisZ)
        .speedBased()
        .ease(Ease::Linear)
        .loop(Loop::PingPong);
}

void ScaleBtnEffect::start() {
    GameObject& o = object();
    game().tweens().scale(o, {1.1f, 1.1f, o.localScale.z}, 0.5).ease(Ease::OutElastic).loop(Loop::PingPong);
}

void Routine::wait(double seconds, std::function<void()> next) {
    // A routine ended by the check does not resume when the script is enabled again, since nothing
    // schedules the next step.
    game().timers().after(*this, seconds, [this, next = std::move(next)] {
        if (enabled) next();  // switched off: the routine ends here
    });
}

void Blink::off() {
    if (object().sprite) object().sprite->visible = false;
    wait(game().random().value(0, 1), [this] { on(); });
}
void Blink::on() {
    if (object().sprite) object().sprite->visible = true;
    wait(game().random().value(0, 1), [this] { off(); });
}

void BlinkEffect::hide() {
    object().setAlpha(0);
    wait(game().random().value(0, 1), [this] { show(); });
}
void BlinkEffect::show() {
    object().setAlpha(1);
    wait(game().random().value(0, 1), [this] { hide(); });
}

void ReadyEffect::show() {
    object().setAlpha(1);
    wait(0.2, [this] { hide(); });
}
void ReadyEffect::hide() {
    object().setAlpha(0);
    wait(0.2, [this] { show(); });
}

void LoopRotate::start() {
    GameObject& o = object();
    Vec3 r = o.worldRotation();
    game().tweens()
        .rotate(o, {r.x, r.y, -1080}, 45, Space::World, AxisZ)
        .speedBased()
        .ease(Ease::Linear)
        .loop(Loop::Restart);
}

void Rotation::start() {
    GameObject& o = object();
    o.localRotation.z += 5;
    Vec3 r = o.worldRotation();
    // Without a loop the spin ends at its target: from upright, about 15005 degrees at 20 per
    // second, some 750 s.
    game().tweens().rotate(o, {r.x, r.y, -15000}, 20, Space::World, AxisZ).speedBased().ease(Ease::Linear);
}

// Angle of the finger around the object, in a y-up screen frame (the engine's screen is y-down).
float RotateAxix::fingerAngle() const {
    Game& g = game();
    Vec2 obj = g.camera().worldToScreen(object().worldPosition());
    Vec2 v = g.input().fingerScreen - obj;
    // Negating y turns the angle counter-clockwise: a finger 10 right of and 10 above the object
    // has v = (10, -10) and gives 45 degrees.
    return rad2deg(std::atan2(-v.y, v.x));
}

void RotateAxix::onPress() {
    game().log().info("123");
    // The angle of the object's right-pointing axis: its rotation about z.
    float r = deg2rad(object().worldRotation().z);
    // Going through sine and cosine wraps the angle into -180 to 180, the range fingerAngle uses;
    // 270 becomes -90.
    float current = rad2deg(std::atan2(std::sin(r), std::cos(r)));
    // Keeps the object from jumping to the finger. Pressed at 30 degrees with the object at 10,
    // the base is 20; dragging to 50 turns the object to 30.
    baseAngle = fingerAngle() - current;
}

void RotateAxix::onDrag() { object().setWorldRotation({0, 0, fingerAngle() - baseAngle}); }

void ScrollScript::configure(const Fields& f) {
    speed = f.vec2("speed", speed);
    direction = f.vec2("direction", direction);
}

void ScrollScript::update() {
    GameObject& o = object();
    float dt = float(game().deltaTime());
    Vec2 d{speed.x * direction.x * dt, speed.y * direction.y * dt};
    // Own space: the step turns with the object (its scale does not stretch it).
    float r = deg2rad(o.worldRotation().z), c = std::cos(r), s = std::sin(r);
    Vec3 p = o.worldPosition();
    // Rotates the step by the object's angle: turned 90 degrees, a step of (-0.1, 0) becomes (0,
    // -0.1), so it drifts down.
    o.setWorldPosition({p.x + d.x * c - d.y * s, p.y + d.x * s + d.y * c, p.z});
}

void bgScrollling::configure(const Fields& f) { speed = f.number("speed", speed); }

void bgScrollling::start() {
    if (object().sprite) savedOffset = object().sprite->textureOffset;
    for (const char* name : {"collision", "partical1"}) {
        GameObject& e = need(name);
        if (e.particles) e.particles->config.order = 50;
        game().playParticles(e);
    }
}

namespace {
// Shortest form with up to seven significant digits, as the log has always shown floats.
std::string floatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}
}  // namespace

void bgScrollling::update() {
    float t = float(game().time()) * speed;
    // For t = -0.25 the floor is -1, which gives 0.75.
    float x = t - std::floor(t);  // wrapped into 0..1, negative speeds too
    // A tiny negative t can round up to exactly 1 in float, which would leave the range.
    if (x >= 1) x = 0;
    game().log().info("X1 :" + floatText(x));
    if (object().sprite) object().sprite->textureOffset = {x, 0};
}

void bgScrollling::onDisable() {
    // Undoes the scrolling with the offset that start() saved.
    if (object().sprite) object().sprite->textureOffset = savedOffset;
}

void HintUntilPressed::configure(const Fields& f) { item_ = f.object("item"); }

void HintUntilPressed::update() {
    // A press while the hint is still invisible does not use it up.
    if (object().alpha() > 0 && game().input().fingerDown && game().input().pressed == item_) {
        object().setAlpha(0);
        setEnabled(false);
    }
}

namespace {
struct Crack {
    const char* name;
    std::vector<const char*> emitters;
};
const std::vector<Crack> kCracks = {
    {"crack1", {"crackParticle1", "crackParticle2"}},
    {"crack2", {"crackParticle3", "crackParticle4", "crackParticle5"}},
    {"crack3", {"crackParticle6"}},
    {"crack4", {"crackParticle7", "crackParticle8"}},
    {"crack5", {"crackParticle9"}},
    {"crack6", {"crackParticle10", "crackParticle11", "crackParticle12"}},
    {"crack7", {"crackParticle13", "crackParticle14"}},
    {"crack8", {"crackParticle15"}},
    {"crack9", {"crackParticle16"}},
    {"crack10", {"crackParticle17", "crackParticle18"}},
    {"crack11", {"crackParticle19", "crackParticle20"}},
};
}  // namespace

void CollisionScript::onTriggerEnter(GameObject& other) {
    Game& g = game();
    // A copy, because the object is destroyed before its name is matched against the table.
    std::string otherName = other.name();
    g.log().info("Trigger ", object().name());
    g.log().info("Trigger ", otherName);
    // Happens for whatever enters, even when its name is not in kCracks and no particles follow.
    other.scene().destroy(other);
    for (const Crack& c : kCracks) {
        if (otherName != c.name) continue;
        if (otherName == "crack1") g.log().info("crack1*******");
        for (size_t i = 0; i < c.emitters.size(); ++i) {
            GameObject& e = need(c.emitters[i]);
            // An emitter already running is left to finish rather than restarted.
            if (e.particles && !e.particles->isPlaying()) g.playParticles(e);
            if (otherName == "crack2" && i == 0) g.log().info("crack2");
        }
        break;
    }
}

}  // namespace tb
