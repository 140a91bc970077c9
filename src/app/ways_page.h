#pragma once
// The parents' "Ways to play" page: how the child plays (touch, tap to place, one or two
// switches, dwell, keys and pad), the scan step and dwell time, whether a click anywhere is
// the switch, and the three volumes. Each change is stored at once and applied to the game.
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ways_settings.h"

namespace tb::app {

class WaysPage {
public:
    struct Button {
        std::string id, label;
        Rect box;  // virtual pixels from the top left
        bool chosen = false;
    };
    /// Called with the new choice after every change (store it, apply it).
    using Changed = std::function<void(const WaysSettings&)>;

    WaysPage(WaysSettings now, Changed changed) : w_(now), changed_(std::move(changed)) { layout(); }

    bool open() const { return open_; }
    void show() { open_ = true, layout(); }
    void close() { open_ = false; }
    /// The finger in virtual pixels: true while the page is open (the game never sees it).
    bool press(Vec2 p);
    bool release(Vec2 p);
    /// Runs a button as a tap would.
    bool tap(const std::string& id);

    const std::vector<Button>& buttons() const { return buttons_; }
    const WaysSettings& settings() const { return w_; }
    /// Changes whenever what the page shows changes.
    uint64_t look() const;

private:
    void layout();
    void add(const std::string& id, const std::string& label, Rect box, bool chosen = false);

    WaysSettings w_;
    Changed changed_;
    std::vector<Button> buttons_;
    std::string pressed_;
    bool open_ = false;
    uint64_t serial_ = 0;
};

}  // namespace tb::app
