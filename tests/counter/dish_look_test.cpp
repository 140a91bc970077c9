// The dish the child made is the dish the customer gets: a whole level of each dish played by
// the bot, looking at what the last kitchen shows as it hands over and at the counter's plate.
#include <doctest/doctest.h>

#include <set>
#include <string>

#include "autoplay/autoplay.h"
#include "kitchen/dishes.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/child_walk.h"
#include "support/game_fixture.h"

using tb::GameObject;

namespace {

struct Look {
    int dish;
    const char* made;     // drawn in the last kitchen when it hands over
    const char* served;   // the plate's dish at the counter
    const char* notMade;  // a look the last kitchen must no longer show
};

struct Seen {
    std::set<std::string> lastKitchen;  // pictures drawn in the last frame of the last kitchen
    std::string plate;                  // the first plate's dish, once drawn
    bool won = false;
};

// Drawn over what holds it (a tin, a tray), not hidden behind it.
bool overItsHolders(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (tb::test::drawnNow(*p) && p->sprite->order >= o.sprite->order) return false;
    return true;
}

Seen play(int dish) {
    tb::test::GameFixture f;
    f.game->loadScene("mainmenu");
    tb::AutoPlayer::Options o;
    o.dish = dish;
    tb::AutoPlayer bot(*f.game, o);
    const std::string last = tb::dishAt(dish)->scenes.back();
    Seen seen;
    for (int i = 0; i < 60 * 60 * 10 && !bot.finished(); ++i) {
        bot.tick();
        f.game->frame(1.0 / 60);
        if (f.game->sceneName() == last) {
            seen.lastKitchen.clear();
            f.game->scene()->forEachObject([&](GameObject* g) {
                if (tb::test::drawnNow(*g) && overItsHolders(*g)) seen.lastKitchen.insert(g->sprite->resource);
            });
        } else if (f.game->sceneName() == tb::kCounterScene && seen.plate.empty()) {
            for (GameObject* plate : f.game->find("TableReadyItem")->children())
                if (GameObject* item = plate->child("donuts"); item && tb::test::drawnNow(*item)) seen.plate = item->sprite->resource;
        }
    }
    seen.won = bot.won();
    return seen;
}

}  // namespace

TEST_CASE("the dish's look is carried from the last kitchen to the counter's plate") {
    // The cupcakes leave the oven in their tin's cups; the counter serves each in a cup of its own.
    const Look looks[] = {
        {1, "donut_base", "donut_base", "donut_batter"},
        {2, "cupcake_baked", "cupcake_base", "cupcake_batter"},
        {3, "pancake_base", "pancake_base", "pancake_raw"},
        {4, "tart_base", "tart_base", "tart_shell_filled"},  // frozen, not as it went in
    };
    for (const Look& l : looks) {
        CAPTURE(l.dish);
        const Seen s = play(l.dish);
        REQUIRE(s.won);
        CHECK(s.lastKitchen.count(l.made) == 1);
        CHECK(s.lastKitchen.count(l.notMade) == 0);
        CHECK(s.plate == l.served);
    }
}
