#pragma once
// Attention and ambient effects: small scripts whose motion is a looping tween or a repeating
// timed routine on their own object. Attached at run time, they move from the next frame.
#include <functional>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb {

/// Bob of the hint arrows: 0.5 s easeOutSine ping-pong to a point 0.2 away (z goes to 0).
class ArrowBob : public Behaviour {
public:
    explicit ArrowBob(Vec2 step) : step_(step) {}
    void start() override;

private:
    Vec2 step_;
};

class DownArrowEffect : public ArrowBob {
public:
    DownArrowEffect() : ArrowBob({0, -0.2f}) {}
    std::string_view typeName() const override { return "DownArrowEffect"; }
};
class UpArrowEffect : public ArrowBob {
public:
    UpArrowEffect() : ArrowBob({0, 0.2f}) {}
    std::string_view typeName() const override { return "UpArrowEffect"; }
};
class LeftArrowEffect : public ArrowBob {
public:
    LeftArrowEffect() : ArrowBob({0.2f, 0}) {}
    std::string_view typeName() const override { return "LeftArrowEffect"; }
};
class RightArrowEffect : public ArrowBob {
public:
    RightArrowEffect() : ArrowBob({-0.2f, 0}) {}
    std::string_view typeName() const override { return "RightArrowEffect"; }
};

/// Breathing in x: local x scale to 0.98 at 0.1 per second, linear ping-pong.
class ArrowEffect : public Behaviour {
public:
    std::string_view typeName() const override { return "ArrowEffect"; }
    void start() override;
};

/// Wobble: +5 degrees from where it is, then rocks to and from -5 at 45 degrees per second.
class ButtonEffect : public Behaviour {
public:
    std::string_view typeName() const override { return "ButtonEffect"; }
    void start() override;
    bool callsForTouch() const override { return true; }
};

/// Pulse: local scale to (1.1, 1.1) over 0.5 s, easeOutElastic ping-pong.
class ScaleBtnEffect : public Behaviour {
public:
    std::string_view typeName() const override { return "ScaleBtnEffect"; }
    void start() override;
    bool callsForTouch() const override { return true; }
};

/// Base of the timed routines: each wait is a timer of this script, so the routine ends
/// when the script is switched off or removed.
class Routine : public Behaviour {
protected:
    void wait(double seconds, std::function<void()> next);
};

/// Drawing switch off, random 0..1 s, on, random 0..1 s, again.
class Blink : public Routine {
public:
    std::string_view typeName() const override { return "Blink"; }
    void start() override { off(); }

private:
    void off();
    void on();
};

/// The same on the sprite's alpha.
class BlinkEffect : public Routine {
public:
    std::string_view typeName() const override { return "BlinkEffect"; }
    void start() override { hide(); }

private:
    void hide();
    void show();
};

/// Flash with a 0.4 s period: wait 0.2, alpha 1, wait 0.2, alpha 0.
class ReadyEffect : public Routine {
public:
    std::string_view typeName() const override { return "ReadyEffect"; }
    void start() override { wait(0.2, [this] { show(); }); }

private:
    void show();
    void hide();
};

/// Three turns clockwise every 24 s, restarting from the start angle.
class LoopRotate : public Behaviour {
public:
    std::string_view typeName() const override { return "LoopRotate"; }
    void start() override;
};

/// +5 degrees, then one slow clockwise spin to -15000 degrees at 20 degrees per second.
class Rotation : public Behaviour {
public:
    std::string_view typeName() const override { return "Rotation"; }
    void start() override;
};

/// A knob turned by the finger, keeping the offset it had when pressed.
class RotateAxix : public Behaviour {
public:
    std::string_view typeName() const override { return "RotateAxix"; }
    bool wantsTouch() const override { return true; }
    void onPress() override;
    void onDrag() override;
    float baseAngle = 0;

private:
    float fingerAngle() const;
};

/// Drifts by speed * direction per second in its own space.
class ScrollScript : public Behaviour {
public:
    std::string_view typeName() const override { return "ScrollScript"; }
    void configure(const Fields& f) override;
    void update() override;
    Vec2 speed{3, 0};
    Vec2 direction{-1, 0};
};

/// Scrolling background texture; plays the "collision" and "partical1" emitters.
class bgScrollling : public Behaviour {
public:
    std::string_view typeName() const override { return "bgScrollling"; }
    void configure(const Fields& f) override;
    void start() override;
    void update() override;
    void onDisable() override;
    float speed = 0;
    Vec2 savedOffset;
};

/// A hint of a scene's own over an item: it hides for good once the item is pressed.
class HintUntilPressed : public Behaviour {
public:
    std::string_view typeName() const override { return "HintUntilPressed"; }
    void configure(const Fields& f) override;
    void update() override;

private:
    ObjectId item_;
};

/// Crack particles when another touch volume enters this one.
class CollisionScript : public Behaviour {
public:
    std::string_view typeName() const override { return "CollisionScript"; }
    void onTriggerEnter(GameObject& other) override;
};

}  // namespace tb
