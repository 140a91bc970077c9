#pragma once
// The keys a parent may pick for the switches: their names as SDL writes them ("Space",
// "Return", "F5"), and which keys stay with their own jobs.
#include <string>

namespace tb::app {

/// The name of a stored switch key; 0 is the default (Space or Enter; Tab for the second).
std::string switchKeyName(int code, bool second);
/// Why the key cannot be that switch (translated), or null: the back keys, full screen and
/// sound keep their jobs, and the two switches need keys of their own. `other` is the
/// other switch's stored key.
const char* refusedSwitchKey(int code, bool second, int other);
/// The key of an SDL key name for a switch, or 0 with the reason in `why`.
int switchKeyFromName(const std::string& name, bool second, int other, std::string& why);

}  // namespace tb::app
