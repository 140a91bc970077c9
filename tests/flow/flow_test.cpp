// The scene chain, stored progress and the result buttons, played like a child would.
#include <doctest/doctest.h>

#include <climits>
#include <filesystem>

#include "autoplay/autoplay.h"
#include "cues/touch_answers.h"
#include "kitchen/progress.h"
#include "kitchen/shared_values.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "support/game_fixture.h"

using tb::test::GameFixture;

namespace {

// One dish's way through the game. The index is the value levelcount takes for it, and it also
// selects the dish's stored progress key.
struct Dish {
    const char* button;
    int index;
    const char* levelScene;
    std::vector<std::pair<const char*, const char*>> chain;  // scene, controller
};

const std::vector<Dish> kDishes = {
    {"donuts", 1, "selection1", {{"scene1", "donutmixing1"}, {"scene2", "donutmixing2"}, {"scene3", "donutmoulding"}}},
    {"cupcake", 2, "selection2", {{"scene4", "CupCakeMixing"}, {"scene5", "cupcakemoulding"}}},
    {"pancake", 3, "selection3", {{"scene6", "pancakemixing"}, {"scene7", "pancakemaking"}}},
    {"tart", 4, "selection4", {{"scene8", "tartmixing"}, {"scene9", "tartmoulding"}, {"scene10", "tartfreezing"},
                               {"scene11", "tartfreezing"}}},
};

// Builds an autoplay script that taps through the menus but skips the cooking by calling each
// controller's NextBtn. Every step waits for its scene before the next command, because a call
// sent too early would find the previous controller.
std::string walkScript(const Dish& d, int level) {
    std::string s = "scene mainmenu\n";
    s += "wait 3\n";  // the Play button bounces in for 2 s
    s += "tap Play\nuntil scene selection\n";
    // Six seconds outlast the loading bar's 3.3 or so, after which the advert has to be closed
    // before the level screen opens.
    s += std::string("tap ") + d.button + "\nwait 6\ntap AdClose\nuntil scene " + d.levelScene + " 1\n";
    s += "tap Level" + std::to_string(level) + "\nuntil scene " + d.chain[0].first + "\n";
    for (size_t i = 0; i < d.chain.size(); ++i) {
        s += std::string("call ") + d.chain[i].second + ".NextBtn\n";
        // The last scene of a chain leads to the counter: donuts go from scene1 to scene2, scene3
        // and then counter1.
        s += std::string("until scene ") + (i + 1 < d.chain.size() ? d.chain[i + 1].first : "counter1") + "\n";
    }
    s += "call UIFunctions.NextLevelbtn\nuntil scene " + std::string(d.levelScene) + "\n";
    return s;
}

}  // namespace

TEST_CASE("flow: every dish's chain walks from the menu to the counter and back with progress advanced") {
    for (const Dish& d : kDishes) {
        CAPTURE(d.button);
        GameFixture f;
        f.settings->set("AdsPopUp", 1);  // not the first run: no privacy notice in the way
        f.play(walkScript(d, 1));
        CHECK(tb::levelcount(*f.game) == d.index);
        // Only the tart walk, the dish with index 4, leaves this at 1.
        CHECK(tb::fruitcount(*f.game) == (d.index == 4 ? 1 : 0));
        // A first win on level 1 stores 2, under this dish's key alone; the loop below checks that
        // the other three keys were never written.
        CHECK(f.settings->get(tb::progressKey(d.index)) == 2);
        for (int other = 1; other <= 4; ++other)
            if (other != d.index) CHECK_FALSE(f.settings->has(tb::progressKey(other)));
    }
}

TEST_CASE("flow: progress survives a restart and opens the next level button") {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal clears leftovers of an earlier process with the same id.
    auto dir = std::filesystem::temp_directory_path() / ("tb_flow_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "settings.json";
    auto warn = [](const std::string& w) { FAIL(w); };
    {
        // The inner block destroys the first game before the second opens the same file, which
        // makes this a restart and not two games sharing settings.
        GameFixture f(std::make_unique<tb::FileSettings>(file, warn));
        f.play("scene mainmenu\ntap OK\n");  // the first run shows the privacy notice
        f.play(walkScript(kDishes[0], 1));
    }
    GameFixture again(std::make_unique<tb::FileSettings>(file, warn));
    // Written out instead of using walkScript, because it has to stop at the level screen to look
    // at the buttons.
    again.play("scene mainmenu\nwait 3\ntap Play\nuntil scene selection\ntap donuts\nwait 6\ntap AdClose\nuntil scene selection1 1\nwait 0.1\n");
    CHECK(again.settings->get("level1") == 2);
    CHECK_FALSE(again.game->need("Level2").child("Lock")->activeSelf());
    CHECK(again.game->need("Level2").button->enabled);
    // Progress 2 opens level 2 and nothing beyond it.
    CHECK_FALSE(again.game->need("Level3").button->enabled);
    std::filesystem::remove_all(dir);
}

TEST_CASE("flow: the advance rule opens exactly one more level, only from the highest open one") {
    struct Case { int stored, level; const char* button; int expected; };
    // Finishing level 3 with 3 stored gives 4, while replaying level 1 with 2 stored changes
    // nothing. The replay button does not advance even from the highest open level.
    const Case cases[] = {
        {1, 1, "NextLevelbtn", 2}, {2, 1, "NextLevelbtn", 2}, {3, 3, "Selectionbtn", 4},
        {0, 1, "Selectionbtn", 1}, {5, 2, "NextLevelbtn", 5}, {4, 4, "Replaybtn", 4},
        {INT_MAX, INT_MAX, "NextLevelbtn", INT_MAX},  // the top of the range stays, no overflow
    };
    for (const Case& c : cases) {
        CAPTURE(c.button);
        CAPTURE(c.stored);
        GameFixture f;
        // Zero stands for no stored value, so the key is left absent instead of being written as
        // 0.
        if (c.stored) f.settings->set("level3", c.stored);
        // Goes straight to the counter with the shared values a played level would have left. The
        // dish is always 3, hence the key "level3" and the scene "selection3".
        f.play("set levelcount 3\nset ChractersAppers " + std::to_string(c.level) + "\nscene counter1\ncall UIFunctions." +
               c.button + "\nwait 0.05\n");
        CHECK(f.settings->get("level3") == c.expected);
        const char* expectedScene = std::string(c.button) == "NextLevelbtn" ? "selection3"
                                    : std::string(c.button) == "Selectionbtn" ? "selection" : "counter1";
        CHECK(f.game->sceneName() == expectedScene);
    }
}

TEST_CASE("flow: a dish index outside 1..4 loads nothing from the level and result buttons") {
    GameFixture f;
    f.play("set levelcount 0\nscene selection1\ncall selection1.levelbtn 2\nwait 0.1\n");
    // The chosen level is still recorded although no scene is loaded for it.
    CHECK(tb::ChractersAppers(*f.game) == 2);
    CHECK(f.game->sceneName() == "selection1");
    // The dish index is still 0 from the script above, since both run on the same game.
    f.play("scene counter1\ncall UIFunctions.NextLevelbtn\nwait 0.1\n");
    CHECK(f.game->sceneName() == "counter1");
}

TEST_CASE("flow: the tart freezing controller leaves by the active scene's name") {
    GameFixture f;
    // Both freezing scenes use the same controller, so the same call has to lead to scene11 from
    // the first and to the counter from the second.
    f.play("set levelcount 4\nscene scene10\ncall tartfreezing.NextBtn\nuntil scene scene11 1\n"
           "call tartfreezing.NextBtn\nuntil scene counter1 1\n");
    auto logs = f.game->log().lines();
    CHECK(std::find(logs.begin(), logs.end(), "Load level :scene10") != logs.end());
    CHECK(std::find(logs.begin(), logs.end(), "Load level :scene11") != logs.end());
}

TEST_CASE("flow: the back key steps back from the selections and is ignored in the kitchen") {
    struct Case { const char* from; const char* to; };
    for (const Case& c : {Case{"selection", "mainmenu"}, Case{"selection2", "selection"}, Case{"scene1", "scene1"},
                          Case{"counter1", "counter1"}}) {
        CAPTURE(c.from);
        GameFixture f;
        f.settings->set("AdsPopUp", 1);
        f.play(std::string("set levelcount 2\nscene ") + c.from + "\nback\nwait 0.05\n");
        CHECK(f.game->sceneName() == c.to);
    }
}

TEST_CASE("flow: the back arrow of every level screen leads to the dishes by touch, with a tap") {
    for (const Dish& d : kDishes) {
        CAPTURE(d.levelScene);
        GameFixture f;
        // Installed before the tap, so that its sound is among the events counted below.
        tb::installTouchAnswers(*f.game);
        f.play("set levelcount " + std::to_string(d.index) + "\nscene " + d.levelScene + "\nwait 0.05\n");
        CHECK(f.game->need("Back").button->enabled);
        f.play("tap Back\nwait 0.05\n");
        CHECK(f.game->sceneName() == "selection");
        CHECK(f.countEvents("clip", "name", "tap") == 1);
    }
}

TEST_CASE("flow: the loading bar fills in about 3.3 s at any frame rate, then opens the level selection") {
    for (double fps : {60.0, 30.0}) {
        CAPTURE(fps);
        GameFixture f;
        f.play("scene selection\ntap cupcake\n", fps);
        double picked = f.game->time();
        f.play("until scene selection2 5\n", fps);
        double took = f.game->time() - picked;
        // Approx allows 0.02 times one plus the value, about 0.09 s here, or under three frames at
        // 30 frames a second. A bar that advanced by frame instead of by time would take twice as
        // long at the lower rate and fail.
        CHECK(took == doctest::Approx(3.37).epsilon(0.02));
        CHECK(f.countEvents("ads", "op", "ShowInterstitial") == 1);
    }
}

TEST_CASE("flow: level buttons open by stored progress") {
    struct Case { int progress; int open; };
    // Too large a value is capped at the five buttons there are. Zero means nothing stored, which
    // leaves level 1 open.
    for (Case c : {Case{0, 1}, Case{3, 3}, Case{40, 5}, Case{-5, 1}}) {  // a damaged value still opens level 1
        CAPTURE(c.progress);
        GameFixture f;
        if (c.progress) f.settings->set("level2", c.progress);
        f.play("set levelcount 2\nscene selection2\nwait 0.05\n");
        for (int lv = 1; lv <= 5; ++lv) {
            CAPTURE(lv);
            auto& b = f.game->need("Level" + std::to_string(lv));
            // Button and lock must always disagree: at progress 3, levels 1 to 3 are enabled
            // without a lock, while 4 and 5 are locked.
            CHECK(b.button->enabled == (lv <= c.open));
            CHECK(b.child("Lock")->activeSelf() == (lv > c.open));
        }
    }
}

TEST_CASE("flow: first run shows the privacy notice and the menu waits for OK") {
    GameFixture f;
    f.play("scene mainmenu\nwait 3\n");
    CHECK(f.game->need("PrivacyPanel").activeSelf());
    CHECK_FALSE(f.game->need("Play").button->enabled);
    // Play and Rate wait below the screen: peeking out under the notice they would say "not now".
    CHECK(f.game->need("Play").worldPosition().y == doctest::Approx(-5));
    CHECK(f.game->need("Rate").worldPosition().y == doctest::Approx(-5));
    f.play("back\nwait 0.5\n");
    // At x 10 the dialog is parked off to the side and at 0 it is showing, so the back key did
    // nothing under the notice.
    CHECK(f.game->need("ExitDialog").worldPosition().x == doctest::Approx(10));
    f.play("tap OK\nwait 2\ntap Play\nuntil scene selection 1\n");
    CHECK(f.settings->get("AdsPopUp") == 1);
    CHECK(f.settings->get("ConsentSet") == 1);
}

TEST_CASE("flow: with quitting locked (kiosk) the exit dialog's yes closes the dialog and the game goes on") {
    for (bool locked : {false, true}) {
        CAPTURE(locked);
        GameFixture f;
        f.settings->set("AdsPopUp", 1);  // not the first run: no notice
        // Set before the menu loads, and the lock below likewise, so both are in force when the
        // dialog is opened.
        f.game->lockQuit(locked);
        f.play("scene mainmenu\nwait 3\nback\nwait 0.5\n");
        REQUIRE(f.game->need("ExitDialog").worldPosition().x == doctest::Approx(0));
        f.play("tap Yes\nwait 0.5\n");
        // Unlocked, yes requests the quit; locked, the request must never appear, and the dialog
        // slides back to its parked place.
        CHECK(f.game->quitRequested() == !locked);
        if (locked) {
            CHECK(f.game->need("ExitDialog").worldPosition().x == doctest::Approx(10));
            CHECK(f.game->need("Play").button->enabled);
        }
    }
}

// The window reads the next scenes' pictures ahead from what each scene says it may load: a
// scene played into that it did not name would be a first visit that stalls.
TEST_CASE("every scene names the scenes it leads to, on a whole level of each dish") {
    for (int dish = 1; dish <= 4; ++dish) {
        CAPTURE(dish);
        GameFixture f;
        f.game->loadScene("mainmenu");
        tb::AutoPlayer::Options o;
        o.dish = dish;
        tb::AutoPlayer bot(*f.game, o);
        std::vector<std::string> exits;
        std::string scene;
        int loads = 0;
        // Runs one frame and, when the scene name has changed, looks the new name up in the exits
        // noted for the scene just left. A reload of the same scene goes unnoticed, as the name
        // stays equal.
        auto step = [&] {
            f.game->frame(1.0 / 60);
            if (f.game->sceneName() == scene) return;
            if (!scene.empty()) {
                CAPTURE(scene);
                // Exactly one match: a scene missing from the list fails, and so does one listed
                // twice.
                CHECK_MESSAGE(std::count(exits.begin(), exits.end(), f.game->sceneName()) == 1, f.game->sceneName());
            }
            scene = f.game->sceneName();
            // Noted on arrival, because once a change is seen the game already holds the new scene
            // and the old one's list can't be asked for.
            exits = f.game->scene()->exits();
            ++loads;
        };
        // At most 72000 frames, 20 simulated minutes, so a stuck player ends in the REQUIRE below
        // and not in an endless loop.
        for (int i = 0; i < 60 * 60 * 20 && !bot.finished(); ++i) {
            bot.tick();
            step();
        }
        REQUIRE(bot.won());
        CHECK(loads >= 5);
        // And on from the winning page to the next level.
        tb::GameObject* page = f.game->find("WinningPage");
        REQUIRE(page);
        tb::Behaviour* ui = nullptr;
        f.game->scene()->forEachObject([&](tb::GameObject* g) {
            // Keeps the first match and ignores later ones, wherever in the scene the script sits.
            if (auto* b = g->script("UIFunctions"); b && !ui) ui = b;
        });
        REQUIRE(ui);
        ui->invoke("NextLevelbtn");
        // The same step checks this last change against the counter's exits, and it must happen
        // within one frame.
        step();
        CHECK(f.game->sceneName() == std::string("selection") + std::to_string(dish));
    }
}
