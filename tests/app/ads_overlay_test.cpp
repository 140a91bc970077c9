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

