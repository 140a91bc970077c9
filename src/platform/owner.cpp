#include "platform/owner.h"

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

Owner::Owner(const Behaviour& script) : object_(script.object().id()), token_(script.token()), kind_(Kind::Script) {}
Owner::Owner(const GameObject& object) : object_(object.id()), kind_(Kind::Object) {}

bool Owner::gone(const Game& g) const {
    switch (kind_) {
    case Kind::Nobody: return false;
    // A removed script's token stays expired; its object may live on.
    case Kind::Script: return token_.expired() || !g.resolve(object_);
    case Kind::Object: return !g.resolve(object_);
    }
    return false;
}

}  // namespace tb
