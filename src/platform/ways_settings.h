#pragma once
// The ways to play and the volumes, as stored beside the progress: whole numbers under keys
// of their own (an absent key means the default). Times are kept in milliseconds.
#include <optional>
#include <string>

#include "platform/ways_input.h"

namespace tb {

class Settings;

inline constexpr const char* kWayKey = "inputway";         // index into kWayNames
inline constexpr const char* kScanKey = "scanstepms";
inline constexpr const char* kDwellKey = "dwellms";
inline constexpr const char* kScreenSwitchKey = "screenswitch";  // 1: a click anywhere is the switch
inline constexpr const char* kSwitchKeyKey = "switchkey";  // a key code the parent picked; 0: Space and Enter
inline constexpr const char* kVolumeKeys[] = {"volmusic", "volvoices", "voleffects"};  // percent

struct WaysSettings {
    InputWay way = InputWay::Touch;
    double scanStep = WaysInput::kScanDefault, dwellTime = WaysInput::kDwellDefault;
    bool screenSwitch = false;
    int switchKey = 0;
    int volume[3] = {100, 100, 100};  // music, voices, effects
};

WaysSettings readWays(const Settings& s);
void writeWays(Settings& s, const WaysSettings& w);
/// Why a stored value of one of these keys is not acceptable, or nothing (other keys: nothing).
std::optional<std::string> checkWaysSetting(const std::string& key, int value);

}  // namespace tb
