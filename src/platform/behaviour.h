#pragma once
// Base of every script attached to a scene object.
//
// Lifetime: created with its scene (awake, then start before the first update) or attached at
// run time (start on the next frame). Removal stops it at once: no further step of any kind.
// Operations can be bound by name so buttons, replay scripts and delayed calls reach them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/inline_function.h"
#include "platform/math.h"
#include "platform/missing_object.h"
#include "platform/script_pool.h"

namespace tb {

class Game;
class GameObject;
class Scene;

class Behaviour {
public:
    virtual ~Behaviour() = default;
    virtual std::string_view typeName() const = 0;
    static void* operator new(size_t n) { return scriptpool::take(n); }
    static void operator delete(void* p, size_t n) noexcept { scriptpool::give(p, n); }

    virtual void configure(const Fields&) {}  // editor-set fields from the scene data
    virtual void awake() {}                   // as the scene is created, before any start
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    /// Only objects with a touch-handling behaviour (or a button) take presses.
    virtual bool wantsTouch() const { return false; }
    virtual void onPress() {}
    virtual void onDrag() {}                  // every frame while the finger that pressed is down
    virtual void onRelease() {}
    /// An item worked by rubbing it over one spot, not let go on a place: that spot (world).
    /// Tap-to-place and scanning carry it there and rub by themselves.
    virtual bool rubSpot(Vec3&) const { return false; }
    virtual void onTriggerEnter(GameObject& other) {}
    /// The scenes this script may load from here, so the front end can read their pictures
    /// ahead; a guess too many costs memory for a while, one missing costs a stall.
    virtual void exits(std::vector<std::string>& out) const {}

    bool invoke(std::string_view op, std::optional<int> arg = std::nullopt);
    bool hasOp(std::string_view op) const { return ops_.find(op) != ops_.end(); }
    bool opTakesInt(std::string_view op) const;
    std::vector<std::string> opNames() const;
    /// A call of a named operation of this script, to be deferred like any other work:
    /// `game().timers().after(*this, seconds, operation("Next"))`.
    InlineFunction<void()> operation(std::string_view op) const;

    bool enabled = true;
    void setEnabled(bool on);
    bool started() const { return started_; }
    bool removed() const { return removed_; }
    GameObject& object() const { return *object_; }
    Game& game() const { return *game_; }
    Scene& scene() const;
    /// Expires when the behaviour is removed; the deferred work it owns (`Owner`) watches it.
    std::weak_ptr<void> token() const { return watch_; }
    const nlohmann::json& fieldsJson() const { return fieldsJson_; }
    /// What `inspect` shows: the scene-data fields, or a script's live fields where it keeps some.
    virtual nlohmann::json inspectFields() const { return fieldsJson_.is_null() ? nlohmann::json::object() : fieldsJson_; }
    void setFieldsJson(nlohmann::json j) { fieldsJson_ = std::move(j); }

protected:
    void bind(std::string op, std::function<void()> fn);
    void bindInt(std::string op, std::function<void(int)> fn);

    /// Object of the current scene with this exact name; a missing one ends the step with a warning.
    GameObject& need(std::string_view name) const;
    /// Same lookup, silent: null when missing.
    GameObject* find(std::string_view name) const;
    GameObject& need(ObjectId ref, std::string_view field) const;


private:
    friend class GameObject;
    friend class Scene;
    friend class SceneLoader;
    friend class Game;
    struct Op {
        std::function<void()> plain;
        std::function<void(int)> withInt;
    };
    std::map<std::string, Op, std::less<>> ops_;
    GameObject* object_ = nullptr;
    Game* game_ = nullptr;
    bool started_ = false;
    bool removed_ = false;
    std::shared_ptr<void> alive_ = scriptpool::makeToken();
    std::weak_ptr<void> watch_ = alive_;  // stays expired (not empty) once alive_ is dropped
    nlohmann::json fieldsJson_;
    uint64_t attachedFrame_ = 0;
};

}  // namespace tb
