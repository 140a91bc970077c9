#pragma once
// The window's device: links wait for a grown-up's answer (or are off in kiosk mode) before
// the real device opens them; everything else passes through.
#include <functional>
#include <string>

#include "platform/device.h"

namespace tb::app {

class GatedDevice final : public tb::Device {
public:
    explicit GatedDevice(tb::Device& inner) : inner_(inner) {}
    /// Asked for each link; it opens it later through `openNow`. Unset: links are off.
    std::function<void(const std::string&)> ask;

    bool openLink(const std::string& url) override {
        if (ask) ask(url);
        return false;  // not opened yet, maybe never
    }
    bool openNow(const std::string& url) { return inner_.openLink(url); }
    bool networkReachable() const override { return inner_.networkReachable(); }
    void quit() override { inner_.quit(); }
    bool quitRequested() const override { return inner_.quitRequested(); }

private:
    tb::Device& inner_;
};

}  // namespace tb::app
