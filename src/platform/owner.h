#pragma once
// Who a piece of deferred work (a tween's completion, a timer, a delayed operation) belongs to.
//
// Every such call names its owner, and the work is dropped once the owner is gone: a script
// once it is removed (even if its object lives on), an object once it is destroyed. Scripts
// pass `*this`; only the engine's own work (and tests of it) is owned by a bare object.
#include <memory>

#include "platform/handle.h"

namespace tb {

class Behaviour;
class Game;
class GameObject;

class Owner {
public:
    Owner() = default;  // nobody: owns nothing, never gone (a tween with no completion)
    Owner(const Behaviour& script);
    Owner(const GameObject& object);

    ObjectId object() const { return object_; }
    bool gone(const Game& g) const;

private:
    enum class Kind : uint8_t { Nobody, Script, Object };
    ObjectId object_;
    std::weak_ptr<void> token_;  // the script's liveness token
    Kind kind_ = Kind::Nobody;
};

}  // namespace tb
