#pragma once
// What the page gives the game that SDL does not: the browser's storage, links, whether the
// network is up, and the clock.
#include <optional>
#include <string>

#include "platform/device.h"
#include "web/stored_settings.h"

namespace tb::web {

/// The page's localStorage: one synchronous call per write, done before the tab can close.
class LocalStorage final : public TextStore {
public:
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, const std::string& text) override;
};

class BrowserDevice final : public tb::Device {
public:
    /// Opens the link in a new tab of its own (http and https only, and the site's own page
    /// about.html beside the game; a store's market:// link has nothing to open it in a browser).
    bool openLink(const std::string& url) override;
    std::string ownPageLink(const std::string& section) const override;
    bool networkReachable() const override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

private:
    bool quit_ = false;
};

/// Real seconds from the page's high-resolution clock.
double nowSeconds();

}  // namespace tb::web
