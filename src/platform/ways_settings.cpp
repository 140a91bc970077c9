/*
 * Turns the stored whole numbers into a WaysSettings and back. Reading starts from the struct's
 * defaults and takes a way, a time or a volume only when checkWaysSetting has nothing against it,
 * so a bad stored number leaves the default in place. Writing converts seconds back to
 * milliseconds.
 */
#include "platform/ways_settings.h"

#include <cmath>
#include <iterator>

#include "platform/settings.h"

namespace tb {

namespace {
// Rounds, since a product a hair under a whole number (1199.9999) would be cut to 1199 by a plain
// conversion.
int ms(double s) { return int(std::lround(s * 1000)); }
std::optional<std::string> outside(int v, int lo, int hi) {
    if (v >= lo && v <= hi) return std::nullopt;
    return "is outside " + std::to_string(lo) + " to " + std::to_string(hi) + " (" + std::to_string(v) + ")";
}
}  // namespace

WaysSettings readWays(const Settings& s) {
    WaysSettings w;
    // The check comes before the cast: a stored 6 is past the last of the six ways and would match
    // no InputWay.
    if (s.has(kWayKey) && !checkWaysSetting(kWayKey, s.get(kWayKey))) w.way = InputWay(s.get(kWayKey));
    if (s.has(kScanKey) && !checkWaysSetting(kScanKey, s.get(kScanKey))) w.scanStep = s.get(kScanKey) / 1000.0;
    if (s.has(kDwellKey) && !checkWaysSetting(kDwellKey, s.get(kDwellKey))) w.dwellTime = s.get(kDwellKey) / 1000.0;
    w.screenSwitch = s.get(kScreenSwitchKey) == 1;
    w.switchKey = s.get(kSwitchKeyKey);
    for (int i = 0; i < 3; ++i)
        if (s.has(kVolumeKeys[i]) && !checkWaysSetting(kVolumeKeys[i], s.get(kVolumeKeys[i]))) w.volume[i] = s.get(kVolumeKeys[i]);
    return w;
}

// Only what differs from the store is written: each set is a save.
void writeWays(Settings& s, const WaysSettings& w) {
    auto put = [&s](const char* key, int v) {
        if (!s.has(key) || s.get(key) != v) s.set(key, v);
    };
    put(kWayKey, int(w.way));
    put(kScanKey, ms(w.scanStep));
    put(kDwellKey, ms(w.dwellTime));
    put(kScreenSwitchKey, w.screenSwitch ? 1 : 0);
    put(kSwitchKeyKey, w.switchKey);
    for (int i = 0; i < 3; ++i) put(kVolumeKeys[i], w.volume[i]);
}

// With the present limits a scan step passes from 500 to 5000.
std::optional<std::string> checkWaysSetting(const std::string& key, int v) {
    if (key == kWayKey) return outside(v, 0, int(std::size(kWayNames)) - 1);
    if (key == kScanKey) return outside(v, ms(WaysInput::kScanMin), ms(WaysInput::kScanMax));
    if (key == kDwellKey) return outside(v, ms(WaysInput::kDwellMin), ms(WaysInput::kDwellMax));
    if (key == kScreenSwitchKey) return outside(v, 0, 1);
    for (const char* k : kVolumeKeys)
        if (key == k) return outside(v, 0, 100);
    return std::nullopt;
}

}  // namespace tb
