/*
 * Turns button presses on a panel into calls on the ads layer and shows two running counts as
 * label text. The banner, interstitial and start calls go through the helpers in tb::ads, while
 * the rewarded one fetches the layer itself because it has to pass two callbacks. Those end in
 * RewardSuccessfull or RewardFailed, which raise a count and rewrite its label.
 */
#include "ads/ads_calling_script.h"

#include "ads/ads_calls.h"
#include "platform/game.h"
#include "platform/object.h"

namespace tb {

AdsCallingScript::AdsCallingScript() {
    bind("InitializeAds", [this] { InitializeAds(); });
    bind("ShowIntersitial", [this] { ShowIntersitial(); });
    bind("ShowBanner", [this] { ShowBanner(); });
    bind("HideBanner", [this] { HideBanner(); });
    bind("ShowRewardedAd", [this] { ShowRewardedAd(); });
    bind("RewardSuccessfull", [this] { RewardSuccessfull(); });
    bind("RewardFailed", [this] { RewardFailed(); });
}

void AdsCallingScript::configure(const Fields& f) {
    success = f.integer("success", 0);
    fails = f.integer("fails", 0);
    successCount_ = f.object("successCount");
    failCOunt_ = f.object("failCOunt");
}

nlohmann::json AdsCallingScript::inspectFields() const { return {{"success", success}, {"fails", fails}}; }

void AdsCallingScript::setLabel(ObjectId label, const std::string& text) {
    GameObject& o = need(label, "label");
    if (o.sprite) o.sprite->text = text;
}

void AdsCallingScript::InitializeAds() {
    ads::InitializeAds(game());
    setLabel(successCount_, "0");
    setLabel(failCOunt_, "0");
}

void AdsCallingScript::ShowIntersitial() { ads::ShowInterstitial(game()); }
void AdsCallingScript::ShowBanner() { ads::showBanner(game()); }
void AdsCallingScript::HideBanner() { ads::HideBanner(game()); }

void AdsCallingScript::ShowRewardedAd() {
    auto* layer = MobAdsNetwork::instance(game());
    // No layer counts as a failure, so the press still moves a counter.
    if (!layer) {
        game().emit(TraceEvent("ads").text("op", "ShowRewardedAd").null("layer"));
        RewardFailed();
        return;
    }
    // The layer outlives scene loads and may answer after this panel is gone, so both callbacks
    // test the token before they touch this.
    auto alive = token();
    layer->ShowRewardedAd([this, alive] { if (!alive.expired()) RewardSuccessfull(); },
                          [this, alive] { if (!alive.expired()) RewardFailed(); });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    setLabel(successCount_, std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    setLabel(failCOunt_, std::to_string(fails));
}

}  // namespace tb
