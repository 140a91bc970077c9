// Many levels played in one process, as a child plays one after another: what a level leaves
// behind must not pile up.
#include <doctest/doctest.h>

#include "autoplay/autoplay.h"
#include "support/game_fixture.h"

using tb::test::GameFixture;

TEST_CASE("levels in a row leave no tweens behind: the live count is the same after each") {
    // Cupcakes and pancakes pause an armed item's pulse while it is held.
    for (int dish : {2, 3}) {
        CAPTURE(dish);
        GameFixture f;
        std::vector<size_t> live;
        for (int round = 0; round < 6; ++round) {
            CAPTURE(round);
            f.load("mainmenu");
            tb::AutoPlayer::Options o;
            o.dish = dish;
            tb::AutoPlayer bot(*f.game, o);
            for (int i = 0; i < 60 * 60 * 20 && !bot.finished(); ++i) {
                bot.tick();
                f.frames(1);
            }
            REQUIRE_MESSAGE(bot.won(), bot.failure());
            f.load("mainmenu");  // the level's scene goes with everything on it
            live.push_back(f.game->tweens().activeCount());
        }
        for (size_t r = 1; r < live.size(); ++r) CHECK(live[r] == live[0]);
    }
}
