#pragma once
// The window's device: links wait for a grown-up's answer (or are off in kiosk mode) before
// the real device opens them, and a store link (no desktop opens one) becomes the game's own
// page; the network counts as reachable only while a parent has let the
// ads' cards show (so the stand-in service answers "nothing to show" by default); everything
// else passes through.
#include <functional>
#include <string>
#include <utility>

#include "ads/ad_cards.h"
#include "platform/device.h"
#include "platform/settings.h"

namespace tb::app {

class GatedDevice final : public tb::Device {
public:
    GatedDevice(tb::Device& inner, const tb::Settings& settings, std::string homepage)
        : inner_(inner), settings_(settings), homepage_(std::move(homepage)) {}
    /// Asked for each link; it opens it later through `openNow`. Unset: links are off.
    std::function<void(const std::string&)> ask;

    bool openLink(const std::string& url) override {
        if (ask) ask(url.rfind("market://", 0) == 0 ? homepage_ : url);
        return false;  // not opened yet, maybe never
    }
    bool openNow(const std::string& url) { return inner_.openLink(url); }
    bool networkReachable() const override { return cardsOn() && inner_.networkReachable(); }
    bool cardsOn() const { return settings_.get(tb::ads::kCardsKey) == 1; }
    void quit() override { inner_.quit(); }
    bool quitRequested() const override { return inner_.quitRequested(); }

private:
    tb::Device& inner_;
    const tb::Settings& settings_;
    std::string homepage_;
};

}  // namespace tb::app
