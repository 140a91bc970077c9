/*
 * Keeps the settings page's choices and its list of buttons, and turns taps into changed settings.
 * A press remembers the button under it, and the release runs tap() only if it lands on that same
 * button. After a change tap() lays the page out again and then passes the settings to the
 * callback. While the page is open, press() and release() return true even where no button was
 * hit.
 */
#include "app/ways_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/language.h"

namespace tb::app {

namespace {

bool inside(Rect r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

// The order must match kWayNames and the values of InputWay: layout() uses one index for all
// three.
const char* kWayLabels[] = {N_("Touch"), N_("Tap to place"), N_("One switch"), N_("Two switches"), N_("Dwell"), N_("Keys and pad")};
const char* kVolumeLabels[] = {N_("Music"), N_("Voices"), N_("Effects")};

// The panel is 720 x 520 in the middle of 960 x 640: the ways in two rows of three, then one
// row per value with its minus and plus.
constexpr float kLeft = 150, kTop = 132, kWayW = 212, kWayH = 54, kGap = 12, kRowH = 46, kStepW = 64;

std::string seconds(double s) {
    char b[16];
    std::snprintf(b, sizeof b, "%.1f s", s);
    return b;
}

}  // namespace

void WaysPage::add(const std::string& id, const std::string& label, Rect box, bool chosen) {
    buttons_.push_back({id, label, box, chosen});
}

void WaysPage::layout() {
    // Rebuilding the list invalidates references and iterators into buttons_.
    buttons_.clear();
    for (int i = 0; i < 6; ++i)
        add(std::string("way.") + std::string(kWayNames[i]), tr(kWayLabels[i]),
            {kLeft + float(i % 3) * (kWayW + kGap), kTop + float(i / 3) * (kWayH + kGap), kWayW, kWayH}, int(w_.way) == i);
    // This gives 132 + 2 * 66 + 6 = 270. Five stepper rows of 46 then put the last row at 500,
    // ending at 540, above the panel's bottom edge at 580.
    float y = kTop + 2 * (kWayH + kGap) + 6;
    auto stepper = [&](const std::string& id, const std::string& label) {
        // The label is a button in the list too, but tap() answers its bare id with false and
        // changes nothing.
        add(id, label, {kLeft, y, 660 - 2 * (kStepW + kGap), kRowH - 6});
        add(id + ".less", "-", {kLeft + 660 - 2 * kStepW - kGap, y, kStepW, kRowH - 6});
        add(id + ".more", "+", {kLeft + 660 - kStepW, y, kStepW, kRowH - 6});
        y += kRowH;
    };
    stepper("scan", std::string(tr("Scan step:")) + " " + seconds(w_.scanStep));
    stepper("dwell", std::string(tr("Dwell time:")) + " " + seconds(w_.dwellTime));
    for (int i = 0; i < 3; ++i)
        stepper(std::string("volume.") + std::to_string(i), std::string(tr(kVolumeLabels[i])) + ": " + std::to_string(w_.volume[i]) + " %");
    add("screen", w_.screenSwitch ? tr("The whole screen is the switch: on") : tr("The whole screen is the switch: off"),
        {kLeft, y, 430, kRowH - 6}, w_.screenSwitch);
    add("done", tr("Done"), {kLeft + 450, y, 210, kRowH - 6});
}

// An open page gives an odd number, never the 0 of a closed one: serial 3 gives 7.
uint64_t WaysPage::look() const { return open_ ? serial_ * 2 + 1 : 0; }

bool WaysPage::press(Vec2 p) {
    if (!open_) return false;
    pressed_.clear();
    for (auto& b : buttons_)
        if (inside(b.box, p)) pressed_ = b.id;
    return true;
}

bool WaysPage::release(Vec2 p) {
    if (!open_) return false;
    for (auto& b : buttons_)
        if (b.id == pressed_ && inside(b.box, p)) {
            std::string id = pressed_;
            tap(id);
            // tap() may have rebuilt buttons_, so the loop must not go on.
            break;
        }
    pressed_.clear();
    return true;
}

bool WaysPage::tap(const std::string& id) {
    if (!open_) return false;
    // Rounding to tenths keeps repeated steps of 0.1 from drifting; the limits are applied last.
    auto step = [&](double& v, double by, double lo, double hi) { v = std::clamp(std::round((v + by) * 10) / 10, lo, hi); };
    if (id.rfind("way.", 0) == 0) {
        if (!parseWay(id.substr(4), w_.way)) return false;
    } else if (id == "scan.less" || id == "scan.more") {
        step(w_.scanStep, id == "scan.more" ? 0.5 : -0.5, WaysInput::kScanMin, WaysInput::kScanMax);
    } else if (id == "dwell.less" || id == "dwell.more") {
        step(w_.dwellTime, id == "dwell.more" ? 0.1 : -0.1, WaysInput::kDwellMin, WaysInput::kDwellMax);
    } else if (id.rfind("volume.", 0) == 0 && id.size() > 9) {
        // In "volume.1.less" the character at 7 is the index, which must be 0 to 2. The bare label
        // "volume.1" is too short to get here.
        int& v = w_.volume[id[7] - '0'];
        v = std::clamp(v + (id.find(".more") != std::string::npos ? 10 : -10), 0, 100);
    } else if (id == "screen") {
        w_.screenSwitch = !w_.screenSwitch;
    } else if (id == "done") {
        // Done skips the callback, since earlier changes were already passed on.
        close();
        ++serial_;
        return true;
    } else {
        return false;
    }
    ++serial_;
    layout();
    if (changed_) changed_(w_);
    return true;
}

}  // namespace tb::app
