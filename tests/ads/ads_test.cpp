// The ads layer over the stand-in ads service, on the simulated clock: the interstitial
// rotation, consent in every request, one surviving ads object, the rewarded callbacks, the
// full-screen card holding the game still, and offline runs that never busy-retry.
#include <doctest/doctest.h>

#include <map>

#include "ads/ads_calling_script.h"
#include "ads/mob_ads_network.h"
#include "platform/ads_service.h"
#include "platform/scene_loader.h"
#include "platform/simulated_ads.h"
#include "replay/check_scenes.h"
#include "support/game_fixture.h"

namespace {

struct AdsScenes : tb::test::GameFixture {
    AdsScenes() : GameFixture(std::make_unique<tb::MemorySettings>(), 1, tb::test::sceneFolder("tests/data/ads")) {
        game->setEventSink([this](const tb::TraceEvent& e) {
            auto ev = e.toJson();
            ev["frame"] = game->frameCount();
            events.push_back(std::move(ev));
        });
    }
    tb::MobAdsNetwork& layer() {
        auto* l = tb::MobAdsNetwork::instance(*game);
        REQUIRE(l);
        return *l;
    }
    tb::AdsCallingScript& panel() {
        auto* p = dynamic_cast<tb::AdsCallingScript*>(obj("Panel").script("AdsCallingScript"));
        REQUIRE(p);
        return *p;
    }
    /// Service events of this op (and kind).
    std::vector<nlohmann::json> ads(const std::string& op, const std::string& kind = "") const {
        std::vector<nlohmann::json> v;
        for (auto& e : events)
            if (e.value("ev", "") == "ads" && e.value("op", "") == op && (kind.empty() || e.value("kind", "") == kind))
                v.push_back(e);
        return v;
    }
    std::vector<std::string> interstitialUnits() const {
        std::vector<std::string> u;
        for (auto& e : ads("create", "interstitial")) u.push_back(e["unit"]);
        return u;
    }
    int logged(const std::string& line) const {
        int n = 0;
        for (auto& l : game->log().lines()) n += l == line;
        return n;
    }
};

const char* kUnits[] = {"unit/a", "unit/b", "unit/c"};

}  // namespace

TEST_CASE("ads: the interstitial rotates over its units through closes and failures") {
    AdsScenes f;
    f.play("scene ads\ncall MobAdsNetwork.InitializeAds\nwait 1.5\n");
    CHECK(f.layer().interstitialCounter == 0);
    CHECK(f.logged("HandleInterstitialLoaded event received") == 1);
    // A close moves on to unit 1, then offline each failure moves on at once.
    f.play("call MobAdsNetwork.ShowInterstitial\nwait 2.1\ntap AdClose\nwait 1.5\nnetwork off\n"
           "call MobAdsNetwork.ShowInterstitial\nwait 2.1\ntap AdClose\nwait 3.5\nnetwork on\nwait 2.5\n");
    auto units = f.interstitialUnits();
    REQUIRE(units.size() >= 5);
    for (size_t i = 0; i < units.size(); ++i) {
        CAPTURE(i);
        CHECK(units[i] == kUnits[i % 3]);
    }
    CHECK(f.logged("HandleInterstitialClosed event received") == 2);
    CHECK(f.logged("HandleInterstitialFailedToLoad event received with message: "
                   "Network unreachable (simulated network is off)") >= 2);
    CHECK(f.layer().interstitialCounter == int((units.size() - 1) % 3));
    CHECK(f.game->ads().isLoaded(f.layer().interstitial()));  // back online: loaded again
}

TEST_CASE("ads: every request carries the game keyword, and npa only without consent") {
    struct Case { const char* setting; bool personalised; };
    for (Case c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}, Case{"2", false}, Case{"-1", false}}) {
        CAPTURE(c.setting ? c.setting : "none");
        AdsScenes f;
        std::string setup = c.setting ? std::string("setting ConsentSet ") + c.setting + "\n" : "";
        f.play(setup + "scene ads\ncall MobAdsNetwork.InitializeAds\nwait 1.5\nnetwork off\n"
                       "call MobAdsNetwork.ShowInterstitial\nwait 2.1\ntap AdClose\nwait 2\n");
        auto loads = f.ads("load");
        REQUIRE(loads.size() >= 5);  // three kinds, then the rotation
        for (auto& l : loads) {
            CHECK(l["keywords"] == nlohmann::json::array({"game"}));
            CHECK(l["extras"] == (c.personalised ? nlohmann::json::object() : nlohmann::json{{"npa", "1"}}));
        }
        REQUIRE(f.ads("consent").size() == 1);
        CHECK(f.ads("consent")[0]["personalised"] == c.personalised);
    }
}

TEST_CASE("ads: a second InitializeAds does nothing, while starting or once ready") {
    AdsScenes f;
    f.play("scene ads\ncall MobAdsNetwork.InitializeAds\ncall MobAdsNetwork.InitializeAds\nwait 1.5\n"
           "call MobAdsNetwork.InitializeAds\nwait 1.5\n");
    CHECK(f.ads("initialize").size() == 1);
    CHECK(f.ads("create").size() == 3);  // one banner, one interstitial, one rewarded
    CHECK(f.layer().initialized);
}

TEST_CASE("ads: a second ads object destroys itself and the first keeps its loaded ads") {
    AdsScenes f;
    f.play("scene ads\ncall MobAdsNetwork.InitializeAds\nwait 1.5\n");
    tb::MobAdsNetwork* first = &f.layer();
    int interstitial = first->interstitial();
    REQUIRE(f.game->ads().isLoaded(interstitial));
    f.play("scene other\nwait 0.1\nscene ads\nwait 0.1\n");
    CHECK(&f.layer() == first);
    CHECK(first->InterstitialIds.size() == 3);  // not the other scene's units
    CHECK(first->interstitial() == interstitial);
    CHECK(f.game->ads().isLoaded(interstitial));
    int objects = 0;
    for (auto* o : f.game->persistent().objects()) objects += o->name() == "MobAdsNetwork" && !o->destroyed();
    CHECK(objects == 1);
    CHECK(f.game->scene()->find("MobAdsNetwork") == nullptr);
    CHECK(f.ads("initialize").size() == 1);
    CHECK(f.game->log().warnings().empty());  // the second's empty package name is never logged
}

TEST_CASE("ads: a rewarded ad gives exactly one callback per show") {
    AdsScenes f;
    // No rewarded ad yet (the service has not started): a failure at once.
    f.play("scene ads\ncall AdsCallingScript.ShowRewardedAd\n");
    CHECK(f.panel().fails == 1);
    CHECK(f.obj("FailLabel").sprite->text == "1");
    f.play("call AdsCallingScript.InitializeAds\n");
    CHECK(f.obj("SuccessLabel").sprite->text == "0");
    CHECK(f.obj("FailLabel").sprite->text == "0");
    // Created but not loaded yet.
    f.play("wait 0.25\ncall AdsCallingScript.ShowRewardedAd\n");
    REQUIRE(f.layer().rewardedAd() != 0);
    CHECK(f.panel().fails == 2);
    CHECK(f.logged("Rewarded ad is not ready yet") == 1);
    // Watched to the end: one success, and closing afterwards adds nothing.
    f.play("wait 1.5\ncall AdsCallingScript.ShowRewardedAd\nwait 5.1\n");
    CHECK(f.panel().success == 1);
    f.play("tap AdClose\nwait 1.5\n");
    CHECK(f.panel().success == 1);
    CHECK(f.panel().fails == 2);
    CHECK(f.logged("RewardedAdClosed event received") == 1);
    // Closed early: one failure, none of success.
    f.play("call AdsCallingScript.ShowRewardedAd\nwait 2.1\ntap AdClose\nwait 1.5\n");
    CHECK(f.panel().success == 1);
    CHECK(f.panel().fails == 3);
    CHECK(f.obj("FailLabel").sprite->text == "3");
    CHECK(f.logged("RewardedAdFailedToShow event received with message: Closed before the reward") == 1);
    CHECK(f.logged("RewardedAdOpening event received") == 2);
    CHECK(f.game->ads().isLoaded(f.layer().rewardedAd()));  // and a new one is loaded
}

TEST_CASE("ads: the card holds the game's clock and takes the finger; its close button comes after 2 s") {
    AdsScenes f;
    f.play("scene ads\ncall MobAdsNetwork.InitializeAds\nwait 1.5\ncall MobAdsNetwork.ShowInterstitial\nwait 0.05\n");
    double t = f.game->time();
    tb::Vec2 p;
    CHECK(f.game->pausedByAd());
    CHECK_FALSE(f.game->ads().touchPoint("AdClose", p));
    // A tap where the close button will be does nothing yet.
    tb::AdsView v = f.game->ads().view();
    REQUIRE(v.card);
    f.play("press " + std::to_string(0) + " 0\nrelease\n");  // a tap elsewhere
    f.game->input().fingerScreen = {v.closeArea.x + 10, v.closeArea.y + 10};
    f.game->input().fingerDown = true;
    f.frames(1);
    f.game->input().fingerDown = false;
    f.frames(1);
    CHECK(f.game->ads().view().card);
    f.play("wait 2\n");
    CHECK(f.game->time() == t);  // the clock stood still
    CHECK(f.game->ads().touchPoint("AdClose", p));
    f.play("tap AdClose\nwait 0.5\n");
    CHECK_FALSE(f.game->pausedByAd());
    CHECK(f.game->time() > t);
    CHECK(f.ads("game paused").size() == 1);
    CHECK(f.ads("game resumed").size() == 1);
    // The back key closes the next card too, but only once its close button shows.
    f.play("wait 1.5\ncall MobAdsNetwork.ShowInterstitial\nwait 0.5\nback\nwait 0.1\n");
    CHECK(f.game->ads().view().card);
    f.play("wait 1.5\nback\nwait 0.1\n");
    CHECK_FALSE(f.game->ads().view().card);
    CHECK(f.ads("game resumed").size() == 2);
}

TEST_CASE("ads: offline, the retried ads fail about once a second and never in the frame of their load") {
    AdsScenes f;
    f.play("network off\nscene ads\ncall MobAdsNetwork.InitializeAds\nwait 60\n");
    std::map<std::string, int> fails;
    std::map<int, uint64_t> loadFrame;
    for (auto& e : f.ads("load")) loadFrame[e["ad"]] = e["frame"];
    for (auto& e : f.ads("event")) {
        if (e.value("event", "") != "failed to load") continue;
        ++fails[e["kind"]];
        CHECK(e["frame"].get<uint64_t>() > loadFrame[e["ad"]]);
    }
    CHECK(fails["banner"] == 1);  // a banner that failed is only logged, never retried
    for (const char* kind : {"interstitial", "rewarded"}) {
        CAPTURE(kind);
        CHECK(fails[kind] >= 45);
        CHECK(fails[kind] <= 75);
    }
    CHECK(f.logged("HandleFailedToReceiveAd event received with message: "
                   "Network unreachable (simulated network is off)") == fails["banner"]);
    CHECK(f.logged("RewardedAdFailedToLoad event received with message: "
                   "Network unreachable (simulated network is off)") == fails["rewarded"]);
    auto& sim = f.game->ads();
    CHECK_FALSE(sim.fullScreen());
    tb::AdsView v = sim.view();
    CHECK_FALSE(v.banner);
    CHECK(f.ads("create").size() == size_t(fails["interstitial"] + fails["rewarded"] + 3));
}

TEST_CASE("ads: offline with very long frames, a retry still waits for the next frame") {
    AdsScenes f;
    f.play("network off\nscene ads\ncall MobAdsNetwork.InitializeAds\n");
    f.frames(4, 60.0);  // a stalled machine: four minute-long frames
    int fails = 0;
    for (auto& e : f.ads("event")) fails += e.value("event", "") == "failed to load" && e["kind"] == "interstitial";
    CHECK(fails == 3);  // the first frame starts the service and loads; then one failure a frame
}

TEST_CASE("ads: an empty interstitial list is refused with the file and the field") {
    AdsScenes f;
    std::string dir = tb::test::sceneFolder("tests/data/ads");
    auto problems = tb::checkScene(f.registry, dir, "empty");
    REQUIRE(problems.size() == 1);
    CHECK(problems[0].find("empty.json") != std::string::npos);
    CHECK(problems[0].find("\"InterstitialIds\"") != std::string::npos);
    CHECK(problems[0].find("MobAdsNetwork") != std::string::npos);
    CHECK(tb::checkScene(f.registry, dir, "ads").empty());
}

TEST_CASE("ads: the banner strip covers nothing a child can touch in the menu or the dish selection") {
    struct Case { const char* script; const char* scene; };
    const Case cases[] = {
        {"setting AdsPopUp 1\nscene mainmenu\nwait 3.5\n", "mainmenu"},
        {"scene mainmenu\nwait 3.5\n", "mainmenu"},  // first run: the privacy notice is open
        {"setting AdsPopUp 1\nscene mainmenu\nwait 3.5\nback\nwait 0.5\n", "mainmenu"},  // the exit dialog
        {"scene mainmenu\nwait 1\nscene selection\nwait 1\n", "selection"},
    };
    for (const Case& c : cases) {
        std::string script = c.script;
        CAPTURE(script);
        tb::test::GameFixture f;
        f.play(c.script);
        REQUIRE(f.game->sceneName() == c.scene);
        tb::AdsView v = f.game->ads().view();
        CHECK(v.banner);  // loaded and shown here
        const tb::Camera& cam = f.game->camera();
        int touchable = 0;
        for (auto* o : f.game->scene()->objects()) {
            if (!o->activeInHierarchy() || !o->button || !o->button->enabled) continue;
            tb::Vec2 size = o->volume ? o->volume->size : o->sprite ? o->sprite->size : tb::Vec2{};
            tb::Vec3 p = o->worldPosition(), s = o->worldScale();
            tb::Vec2 top = cam.worldToScreen({p.x, p.y + std::fabs(size.y * s.y) / 2, 0});
            tb::Vec2 bottom = cam.worldToScreen({p.x, p.y - std::fabs(size.y * s.y) / 2, 0});
            if (bottom.y < 0 || top.y > cam.screen.y || p.x < -cam.halfWidth() || p.x > cam.halfWidth()) continue;
            ++touchable;
            CAPTURE(o->name());
            CHECK(top.y >= v.bannerArea.y + v.bannerArea.h);
        }
        CHECK(touchable >= 1);
    }
}

TEST_CASE("ads service: a reload or a destroy drops the older load's result") {
    bool online = true;
    std::vector<std::string> seen;
    tb::SimulatedAds ads(3, [&] { return online; }, {});
    int a = ads.create(tb::AdKind::Interstitial, "a"), b = ads.create(tb::AdKind::Banner, "b");
    for (int ad : {a, b})
        for (auto e : {tb::AdEvent::Loaded, tb::AdEvent::FailedToLoad})
            ads.subscribe(ad, e, [&, ad, e](const std::string&) { seen.push_back(std::to_string(ad) + tb::adEventName(e)); });
    ads.load(a, {});
    ads.load(b, {});
    online = false;
    ads.load(a, {});  // the first load of a is still on its way
    ads.destroy(b);
    for (int i = 0; i < 120; ++i) {
        ads.beginFrame(1.0 / 60);
        ads.deliver();
    }
    CHECK(seen == std::vector<std::string>{std::to_string(a) + "failed to load"});
    CHECK_FALSE(ads.isLoaded(a));
    CHECK(ads.pending() == 0);
}

TEST_CASE("ads service: an ad made in the place of a destroyed one gets none of its handlers") {
    // The layer's cycle: a failure's handler lets go of its ad and makes a new one, which reuses
    // the old one's storage. The old handlers must neither run for the new ad nor be freed while
    // one of them is running.
    std::vector<std::string> seen;
    tb::SimulatedAds ads(5, [] { return false; }, {});
    int first = ads.create(tb::AdKind::Interstitial, "a"), second = 0;
    ads.subscribe(first, tb::AdEvent::FailedToLoad, [&, first](const std::string& m) {
        ads.destroy(first);
        second = ads.create(tb::AdKind::Interstitial, "b");
        ads.subscribe(second, tb::AdEvent::FailedToLoad, [&](const std::string&) { seen.push_back("second"); });
        ads.load(second, {});
        seen.push_back("first: " + m);  // after its own storage was let go
    });
    ads.load(first, {});
    for (int i = 0; i < 300; ++i) {
        ads.beginFrame(1.0 / 60);
        ads.deliver();
    }
    REQUIRE(seen.size() == 2);
    CHECK(seen[0] == "first: Network unreachable (simulated network is off)");
    CHECK(seen[1] == "second");
    CHECK(second != first);
}
