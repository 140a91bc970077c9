#pragma once
// The window's device: links wait for a grown-up's answer (or are off in kiosk mode) before
// the real device opens them, and a store link (no desktop opens one) becomes the game's own
// page (the shipped one, or the address the build was configured with); the network counts
// as reachable only while a parent has let the ads' cards show (so the stand-in service
// answers "nothing to show" by default); everything else passes through.
#include <functional>
#include <string>
#include <utility>

#include "ads/ad_cards.h"
#include "platform/device.h"
#include "platform/settings.h"

namespace tb::app {

class GatedDevice final : public tb::Device {
public:
    /// `page`: the own page's link without a section.
    GatedDevice(tb::Device& inner, const tb::Settings& settings, std::string page)
        : inner_(inner), settings_(settings), page_(std::move(page)) {}
    /// Asked for each link; it opens it later through `openNow`. Unset: links are off.
    std::function<void(const std::string&)> ask;

    bool openLink(const std::string& url) override {
        if (ask) ask(url.rfind("market://", 0) == 0 ? page_ : url);
        return false;  // not opened yet, maybe never
    }
    std::string ownPageLink(const std::string& section) const override {
        return section.empty() || !tb::isPageSection(section) ? page_ : page_ + "#" + section;
    }
    bool openOwnPage(const std::string& section) override { return openLink(ownPageLink(section)); }
    bool openNow(const std::string& url) { return inner_.openLink(url); }
    bool networkReachable() const override { return cardsOn() && inner_.networkReachable(); }
    bool cardsOn() const { return settings_.get(tb::ads::kCardsKey) == 1; }
    void quit() override { inner_.quit(); }
    bool quitRequested() const override { return inner_.quitRequested(); }

private:
    tb::Device& inner_;
    const tb::Settings& settings_;
    std::string page_;
};

}  // namespace tb::app
