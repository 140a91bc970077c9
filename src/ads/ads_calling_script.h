#pragma once
// The QA test panel: buttons that drive the ads layer and count rewarded successes and failures.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace tb {

class AdsCallingScript : public Behaviour {
public:
    AdsCallingScript();
    std::string_view typeName() const override { return "AdsCallingScript"; }
    void configure(const Fields& f) override;
    nlohmann::json inspectFields() const override;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    int success = 0, fails = 0;

private:
    void setLabel(ObjectId label, const std::string& text);
    ObjectId successCount_, failCOunt_;
};

}  // namespace tb
