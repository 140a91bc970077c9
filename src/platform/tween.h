#pragma once
// Tweens on scene objects: move, rotate, scale, jump, punch, alpha and plain values.
//
// A tween belongs to one object. It advances from the frame after it was made, captures its
// start value when it really starts (after its delay), writes values before any completion
// runs, and never completes on a destroyed object. Stopping does not run the completion.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/easing.h"
#include "platform/handle.h"
#include "platform/inline_function.h"
#include "platform/math.h"
#include "platform/owner.h"

namespace tb {

class Behaviour;
class Game;
class GameObject;
class TweenSystem;

enum class Space : uint8_t { World, Local };
enum class Loop : uint8_t { None, PingPong, Restart };
enum Axes : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisXY = 3, AxisXYZ = 7 };

/// What a completion or a value tween calls: captures of a few handles stay off the heap.
using TweenDone = InlineFunction<void()>;
using TweenSetter = InlineFunction<void(float)>;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* s, uint32_t index, uint32_t gen) : sys_(s), index_(index), gen_(gen) {}
    TweenHandle& ease(Ease e);
    TweenHandle& delay(double seconds);
    TweenHandle& loop(Loop l);
    /// Treat the given time as a speed: units (or degrees) per second.
    TweenHandle& speedBased();
    /// Runs `fn` when the tween ends, unless its owner is gone by then (a script removed while
    /// the tween's object, which may be another one, lives on) or the tween's object is.
    TweenHandle& onComplete(Owner owner, TweenDone fn);
    bool alive() const;
    void kill();

private:
    bool valid() const;
    TweenSystem* sys_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
};

enum class TweenKind : uint8_t { Position, Rotation, RotateBy, Scale, Jump, Punch, Alpha, Value };

class TweenSystem {
public:
    explicit TweenSystem(Game& g);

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
    TweenHandle value(GameObject& owner, float from, float to, double time, TweenSetter set);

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
    // What the update reads every frame, packed together; a slot's rarely used parts (the
    // completion, a value setter, jump and punch figures) live apart in `Cold`.
    enum Flag : uint16_t {
        Live = 1, Killed = 2, Paused = 4, Started = 8, Done = 16, Forward = 32, Speed = 64, Fresh = 128,
        Quick = 256,  // a move of a top-level object: the update reads nothing of the object
    };
    // 64 bytes: one cache line per running tween.
    struct alignas(64) Hot {
        GameObject* obj = nullptr;  // the target, resolved again whenever an object went away
        Vec3 from, delta;           // delta: the target value less `from`, once started
        double elapsed = 0, duration = 0;
        uint16_t flags = 0;
        TweenKind kind = TweenKind::Position;
        Space space = Space::World;
        uint8_t axes = AxisXYZ;
        Ease easing = Ease::OutQuad;
        Loop loop = Loop::None;
        bool has(Flag f) const { return flags & f; }
        void set(Flag f) { flags |= f; }
        void clear(Flag f) { flags &= uint16_t(~f); }
    };
    static_assert(sizeof(Hot) <= 64, "a running tween's per-frame data fits one cache line");
    // Read when a tween is made, starts, or its object may have gone.
    struct Warm {
        ObjectId target;
        Vec3 to;  // the target value, until the start turns it into `Hot::delta`
        double delay = 0;
        uint64_t madeFrame = 0;
        uint32_t gen = 0;
        uint32_t listed = 0;  // the tidy-up that last kept it in `active_`
    };
    struct Cold {
        Vec3 param;    // jump height and count, punch amount, rotate-by angles
        Vec3 applied;  // punch: the offset it has added so far (it moves relative to the object)
        TweenSetter setter;
        TweenDone complete;
        Owner owner;  // whom the completion belongs to
    };
    uint32_t make(GameObject& o, TweenKind k, Vec3 to, double time);
    TweenHandle handle(uint32_t i) { return TweenHandle(this, i, warm_[i].gen); }
    /// Finds every live tween's object again once any object went away (it may be theirs), and
    /// which of them are quick once any object moved in the tree.
    void resolveTargets();
    bool stale() const;
    bool ownerGone(uint32_t i) const { return cold_[i].owner.gone(game_); }
    static void markQuick(Hot& t);
    void startTween(uint32_t i, GameObject& o);
    void apply(uint32_t i, GameObject& o, float k);
    Vec3 read(const Hot& t, const GameObject& o) const;
    static bool advance(Hot& t, double left, float& k);
    static bool advanceTimed(Hot& t, double left, float& k);
    bool step(uint32_t i, double dt, uint64_t frame);
    void release(uint32_t i);

    Game& game_;
    std::vector<Hot> hot_;
    std::vector<Warm> warm_;
    std::deque<Cold> cold_;          // a deque: a setter runs in place while tweens are made
    std::vector<uint32_t> active_;   // live slots; dead ones are never visited
    std::vector<uint32_t> free_, finished_;
    struct Write {
        float* to;
        float value;
    };
    std::vector<Write> writes_;  // room for the quick moves' writes: three a slot
    uint32_t tidies_ = 0;
    uint64_t resolvedAt_ = 0;  // the game's count of objects gone when the targets were last resolved
    uint64_t treeAt_ = 0;      // the game's tree version then
    bool added_ = false;   // tweens made since the last sort
    bool killed_ = false;  // tweens killed since the last tidy-up
};

}  // namespace tb
