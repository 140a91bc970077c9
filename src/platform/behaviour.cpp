/*
 * Holds the named operations of a script and its lookups of scene objects. Operations sit in a map
 * filled by bind and bindInt; invoke runs one at once, and operation wraps one for later. Both do
 * nothing once the script is removed.
 */
#include "platform/behaviour.h"

#include "platform/game.h"
#include "platform/object.h"

namespace tb {

Scene& Behaviour::scene() const { return object_->scene(); }

// Binding a name again replaces its entry. Only one of the two callables is filled, and callers
// tell the kinds apart by that.
void Behaviour::bind(std::string op, std::function<void()> fn) { ops_[std::move(op)] = Op{std::move(fn), {}}; }
void Behaviour::bindInt(std::string op, std::function<void(int)> fn) { ops_[std::move(op)] = Op{{}, std::move(fn)}; }

bool Behaviour::opTakesInt(std::string_view op) const {
    auto it = ops_.find(op);
    return it != ops_.end() && bool(it->second.withInt);
}

std::vector<std::string> Behaviour::opNames() const {
    std::vector<std::string> v;
    for (auto& [k, _] : ops_) v.push_back(k);
    return v;
}

bool Behaviour::invoke(std::string_view op, std::optional<int> arg) {
    if (removed_) return false;
    auto it = ops_.find(op);
    if (it == ops_.end()) return false;
    auto& o = it->second;
    // An integer operation called without an argument receives 0.
    if (o.withInt) o.withInt(arg.value_or(0));
    else if (o.plain) o.plain();
    return true;
}

void Behaviour::setEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // The flag has already changed when onDisable runs, and a script that never started gets no
    // such call.
    if (!on && started_) game_->guard(typeName(), ".disable", [&] { onDisable(); });
}

GameObject& Behaviour::need(std::string_view name) const { return game_->need(name); }
GameObject* Behaviour::find(std::string_view name) const { return game_->find(name); }

InlineFunction<void()> Behaviour::operation(std::string_view op) const {
    // Found now: the map's entry stays put, and a callable holding two pointers keeps them in
    // its own room, where a copy of the name would go to the heap.
    auto it = ops_.find(op);
    const Op* o = it == ops_.end() ? nullptr : &it->second;
    // Removal is tested when the call runs, not when it is made. The callable holds a bare pointer
    // to this script, so it must not run after the script is freed.
    return [this, o] {
        if (!o || removed_) return;
        if (o->withInt) o->withInt(0);
        else if (o->plain) o->plain();
    };
}

// A reference that no longer resolves is logged, then thrown as MissingObject with the same text,
// so callers never receive a null.
GameObject& Behaviour::need(ObjectId ref, std::string_view field) const {
    if (auto* o = game_->resolve(ref)) return *o;
    std::string msg = "object of field \"" + std::string(field) + "\" of " + std::string(typeName()) +
                      " is gone in scene \"" + game_->sceneName() + "\"";
    game_->log().warning(msg);
    throw MissingObject(msg);
}

}  // namespace tb
