// What to use next is one answer: the idle help points where scanning starts, on the pages a
// child meets (the newest open level, Next on the winning page) and through an order at the
// counter, where it follows what the order still needs.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "cues/idle_help.h"
#include "cues/touch_answers.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/usable_things.h"
#include "support/game_fixture.h"

namespace {

struct Next : tb::test::GameFixture {
    Next() { tb::installTouchAnswers(*game); }
    // The idle help's target, after checking that scanning would start on the same thing.
    std::string next() {
        std::vector<tb::Usable> list;
        tb::listUsable(*game, {}, list);
        const int i = tb::mostUseful(list);
        tb::GameObject* scan = i >= 0 ? game->resolve(list[size_t(i)].id) : nullptr;
        tb::GameObject* help = game->resolve(obj("IdleHelp").get<tb::IdleHelp>()->findTarget().item);
        CHECK(scan == help);
        return help ? help->name() : "-";
    }
};

}  // namespace

TEST_CASE("what next: the pages start on what a child wants there") {
    struct Case { const char* script; const char* next; };
    for (Case c : {Case{"setting level1 3\nset levelcount 1\nscene selection1\nwait 0.5\n", "Level3"},
                   Case{"setting level2 1\nset levelcount 2\nscene selection2\nwait 0.5\n", "Level1"},
                   Case{"scene selection\nwait 2.5\n", "donuts"},  // the first dish, in reading order
                   Case{"scene scene1\nwait 0.5\n", "bsoda"}}) {
        CAPTURE(c.script);
        Next a;
        a.play(c.script);
        CHECK(a.next() == c.next);
    }
}

TEST_CASE("what next: through a tart order at the counter, then Next on the winning page") {
    Next a;
    a.play("set levelcount 4\nset ChractersAppers 1\nset fruitcount 1\nsetting level4 1\nscene counter1\nwait 3.2\n");
    CHECK(a.next() == "order4");
    // Each step: what is tapped, then what the order needs next. The fruit tab is never first.
    struct Step { const char* tap; const char* next; };
    for (Step s : {Step{"order4", "tart_glaze1"}, Step{"tart_glaze1", "TabSprinkle4"}, Step{"TabSprinkle4", "tart_sprinkle1"},
                   Step{"TabGlaze4", "TabSprinkle4"}, Step{"TabSprinkle4", "tart_sprinkle1"}, Step{"tart_sprinkle2", "TabFruit4"},
                   Step{"TabFruit4", "tart_fruit1"}, Step{"tart_fruit1", "Next"}}) {
        CAPTURE(s.tap);
        a.play(std::string("tap ") + s.tap + "\nwait 2.6\n");
        CHECK(a.next() == s.next);
    }
    a.play("tap Next\nuntil log Camparing Value111 4\ntap coin1\nwait 3.1\ntap donuts\nwait 8\n");
    CHECK(a.next() == "NextLevel");
}
