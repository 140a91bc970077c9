// The ad banner and card drawn over the game.
#include "draw_fixture.h"

#include "app/ads_overlay.h"
#include "platform/ads_service.h"

TEST_CASE("ads: the banner is a strip at the top, the card covers the game with its close button after 2 s") {
    Fixture f;
    // Plain colours stand in for the ad art: the banner green, the card white, the close red.
    auto plain = [&](const char* name, const char* col) {
        std::ofstream(f.root / "art" / (std::string(name) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")"
            << col << R"("/></svg>)";
    };
    plain("ad_banner", "#00ff00");
    plain("ad_card", "#ffffff");
    plain("ad_close", "#ff0000");
    f.draw(sprite("a", "", ""));
    tb::AdsService& ads = f.game->ads();
    int banner = ads.create(tb::AdKind::Banner, "b");
    int card = ads.create(tb::AdKind::Interstitial, "i");
    ads.load(banner, {});
    ads.load(card, {});
    for (int i = 0; i < 90; ++i) f.game->frame(1 / 60.);
    REQUIRE(ads.isLoaded(banner));
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(480, 20) == "green");
    CHECK(f.at(5, 55) == "green");
    CHECK(f.at(480, 70) == "backdrop");
    CHECK(f.at(400, 320) == "red");  // the sprite below shows through
    ads.show(card);
    f.game->frame(1 / 60.);
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(400, 320) != "red");   // the dish picture, over the game
    CHECK(f.at(150, 500) == "white");
    CHECK(f.at(480, 20) == "white");  // the card covers the banner too
    tb::AdsView v = ads.view();
    int cx = int(v.closeArea.x + v.closeArea.w / 2), cy = int(v.closeArea.y + v.closeArea.h / 2);
    CHECK(f.at(cx, cy) == "white");
    for (int i = 0; i < 121; ++i) f.game->frame(1 / 60.);
    f.redraw();
    tb::app::drawAds(*f.r, *f.game);
    CHECK(f.at(cx, cy) == "red");
}


TEST_CASE("ads card: the idle arrow comes 5 s into the card, under the close button; a poke shakes the dish a moment") {
    tb::AdsView v;
    v.card = true;
    v.dish = 2;
    struct Case { double shownFor, sincePoke; int chosen, dish; bool arrow, shaking; };
    const Case cases[] = {
        {1.0, 1e9, 3, 3, false, false},   // the chosen dish, not the service's
        {1.0, 1e9, 0, 2, false, false},   // none chosen yet: the service's pick
        {4.9, 1e9, 1, 1, false, false},
        {5.0, 1e9, 1, 1, true, false},
        {9.0, 0.1, 4, 4, true, true},
        {9.0, tb::app::kCardShake, 4, 4, true, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.shownFor);
        CAPTURE(c.sincePoke);
        v.shownFor = c.shownFor;
        v.closeShown = c.shownFor >= 2;
        tb::app::CardLook look = tb::app::cardLook(v, c.chosen, c.sincePoke);
        CHECK(look.dish == c.dish);
        CHECK(look.arrow == c.arrow);
        CHECK((look.shake != 0) == c.shaking);
    }
}
