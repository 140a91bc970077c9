// The window's device: the ads' cards stay away until a parent turns them on, and a card then
// shows the dish the child just chose.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_cards.h"
#include "app/ads_overlay.h"
#include "app/gated_device.h"
#include "game/register_game.h"
#include "kitchen/shared_values.h"
#include "platform/ads_service.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"
#include "support/game_fixture.h"

namespace {

// A game on the window's device, over a simulated machine whose network is up.
struct WindowGame {
    tb::ScriptRegistry registry;
    tb::MemorySettings settings;
    tb::SimulatedDevice machine;
    tb::app::GatedDevice device{machine, settings, "https://example.org/home/"};
    std::unique_ptr<tb::Game> game;
    bool cardSeen = false;
    int cardDish = 0, serviceDish = 0;

    explicit WindowGame(bool cards) {
        settings.set("AdsPopUp", 1);
        if (cards) settings.set(tb::ads::kCardsKey, 1);
        tb::registerGameScripts(registry);
        tb::GameServices gs;
        gs.registry = &registry;
        gs.settings = &settings;
        gs.device = &device;
        gs.scenesDir = tb::test::sceneFolder();
        gs.seed = 3;
        game = std::make_unique<tb::Game>(gs);
    }
    // From the menu to the dish's level screen, as a child plays it (no card to close).
    void pick(const std::string& dish, const std::string& levelScene) {
        tb::Replay::Hooks hooks;
        hooks.afterFrame = [this](tb::Game& g) {
            tb::AdsView v = g.ads().view();
            if (!v.card) return;
            cardSeen = true;
            cardDish = tb::app::cardLook(v, tb::dishOf(g), 1e9).dish;
            serviceDish = v.dish;
            tb::Vec2 p;
            if (g.ads().touchPoint("AdClose", p)) {  // a parent closes it
                g.ads().touch(true, p, false);
                g.ads().touch(false, p, false);
            }
        };
        tb::Replay r(*game, nullptr, 60, hooks);
        auto parsed = r.parse("scene mainmenu\nwait 3\ntap Play\nuntil scene selection\ntap " + dish +
                              "\nuntil scene " + levelScene + " 30\nwait 0.1\n");
        REQUIRE_MESSAGE(bool(parsed), parsed.error());
        auto ran = r.run();
        REQUIRE_MESSAGE(bool(ran), ran.error());
    }
};

}  // namespace

TEST_CASE("window's device: no card and no banner unless a parent turned the cards on") {
    WindowGame off(false);
    CHECK_FALSE(off.device.networkReachable());
    off.pick("donuts", "selection1");
    CHECK_FALSE(off.cardSeen);
    CHECK_FALSE(off.game->ads().view().banner);

    WindowGame on(true);
    CHECK(on.device.networkReachable());
    on.machine.network = false;  // and only while the machine itself is online
    CHECK_FALSE(on.device.networkReachable());
}

TEST_CASE("ads card: it pictures the dish just chosen, whatever the service picked") {
    struct Case { const char* button; const char* levelScene; int dish; };
    int differed = 0;
    for (const Case& c : {Case{"donuts", "selection1", 1}, Case{"cupcake", "selection2", 2},
                          Case{"pancake", "selection3", 3}, Case{"tart", "selection4", 4}}) {
        CAPTURE(c.button);
        WindowGame w(true);
        w.pick(c.button, c.levelScene);
        REQUIRE(w.cardSeen);
        CHECK(w.cardDish == c.dish);
        differed += w.serviceDish != c.dish;
    }
    CHECK(differed > 0);  // the service's own pick would have shown another dish
}

TEST_CASE("window's device: the rate star and the privacy page's button ask for the game's own page") {
    WindowGame w(false);
    std::vector<std::string> asked;
    w.device.ask = [&](const std::string& url) { asked.push_back(url); };
    // As a child reaches them: the star on the menu, the button on the privacy panel.
    tb::Replay r(*w.game, nullptr, 60, {});
    auto parsed = r.parse("scene mainmenu\nwait 3.5\ntap Rate\nwait 0.5\ntap privacybtn\nwait 0.5\ntap VisitWeb\nwait 0.5\n");
    REQUIRE_MESSAGE(bool(parsed), parsed.error());
    auto ran = r.run();
    REQUIRE_MESSAGE(bool(ran), ran.error());
    CHECK_FALSE(w.device.openLink("https://example.org/other"));
    CHECK(asked == std::vector<std::string>{"https://example.org/home/", "https://example.org/home/#privacy",
                                            "https://example.org/other"});
    CHECK(w.machine.opened.empty());  // nothing opens before the questions are answered
}
