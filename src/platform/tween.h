#pragma once
// Tweens on scene objects: move, rotate, scale, jump, punch, alpha and plain values.
//
// A tween belongs to one object. It advances from the frame after it was made, captures its
// start value when it really starts (after its delay), writes values before any completion
// runs, and never completes on a destroyed object. Stopping does not run the completion.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace tb {

class Behaviour;
class Game;
class GameObject;
class TweenSystem;

enum class Space { World, Local };
enum class Loop { None, PingPong, Restart };
enum Axes : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisXY = 3, AxisXYZ = 7 };

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* s, uint32_t index, uint32_t gen) : sys_(s), index_(index), gen_(gen) {}
    TweenHandle& ease(Ease e);
    TweenHandle& delay(double seconds);
    TweenHandle& loop(Loop l);
    /// Treat the given time as a speed: units (or degrees) per second.
    TweenHandle& speedBased();
    TweenHandle& onComplete(std::function<void()> fn);
    /// A completion that belongs to a script: it never runs once that script is removed,
    /// even though the tween's object (which may be another one) lives on.
    TweenHandle& onComplete(const Behaviour& owner, std::function<void()> fn);
    bool alive() const;
    void kill();
    struct TweenData* data() const;  // null once the tween is gone

private:
    TweenSystem* sys_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
};

enum class TweenKind { Position, Rotation, RotateBy, Scale, Jump, Punch, Alpha, Value };

struct TweenData {
    uint32_t gen = 0;
    bool live = false, killed = false, paused = false, started = false, done = false;
    ObjectId target;
    TweenKind kind = TweenKind::Position;
    Space space = Space::World;
    uint8_t axes = AxisXYZ;
    Vec3 from, to, param;      // param: jump height/count, punch amount
    Vec3 applied;              // punch: the offset it has added so far (it moves relative to the object)
    double delay = 0, duration = 0, elapsed = 0;
    bool speed = false;
    Ease easing = Ease::OutQuad;
    Loop loop = Loop::None;
    bool forward = true;
    uint64_t madeFrame = 0;
    std::function<void(float)> setter;
    std::function<void()> complete;
    std::weak_ptr<void> owner;  // the script the completion belongs to
    bool owned = false;
    bool ownerGone() const { return owned && owner.expired(); }
};

class TweenSystem {
public:
    explicit TweenSystem(Game& g) : game_(g) {}

    TweenHandle move(GameObject& o, Vec3 to, double time, Space s = Space::World, uint8_t axes = AxisXYZ);
    /// To absolute Euler angles (degrees), only the named axes.
    TweenHandle rotate(GameObject& o, Vec3 to, double time, Space s = Space::World, uint8_t axes = AxisXYZ);
    /// By a relative angle about the local axes.
    TweenHandle rotateBy(GameObject& o, Vec3 by, double time);
    TweenHandle scale(GameObject& o, Vec3 to, double time);
    /// Told of every scale tween as it is made (the front end rasterises for the target size).
    std::function<void(GameObject&, Vec3 to)> scaleWatcher;
    TweenHandle jump(GameObject& o, Vec3 to, float height, int jumps, double time, Space s = Space::Local);
    /// Shakes the local position by `amount` and settles back where it started. The shake is
    /// added to the position, so a move running at the same time still carries the object.
    TweenHandle punch(GameObject& o, Vec3 amount, double time);
    TweenHandle alpha(GameObject& o, float to, double time);
    TweenHandle value(GameObject& owner, float from, float to, double time, std::function<void(float)> set);

    void pauseAll(ObjectId o);
    void resumeAll(ObjectId o);
    /// Kills every tween of the object; no completion runs.
    void stopAll(ObjectId o);
    /// Only tweens on the object itself (not its children).
    int countFor(ObjectId o) const;
    size_t activeCount() const;

    void update(double dt, uint64_t frame);
    void clear();

private:
    friend class TweenHandle;
    TweenHandle make(GameObject& o, TweenKind k, Vec3 to, double time);
    bool startTween(TweenData& t, GameObject& o);
    void apply(TweenData& t, GameObject& o, float k);
    Vec3 read(const TweenData& t, const GameObject& o) const;
    Game& game_;
    std::vector<TweenData> pool_;
    std::vector<uint32_t> free_;
};

}  // namespace tb
