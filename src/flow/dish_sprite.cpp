#include "flow/dish_sprite.h"

#include "kitchen/shared_values.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

// Outside 1..4 (a scene started on its own) the scene's own picture stays.
void DishSprite::start() {
    const int dish = dishOf(game());
    if (dish >= 1 && size_t(dish) <= images.size()) game().loadSprite(object(), images[size_t(dish - 1)]);
}

}  // namespace tb
