#pragma once
// What tells a game's passes that its object tree changed since they last looked. One set per
// game, shared by its scenes and their objects, so two games in one process never see each
// other's changes.
#include <cstdint>

namespace tb {

struct TreeCounters {
    uint64_t tree = 1;   // an object reparented, switched on or off, destroyed or released
    uint64_t parts = 1;  // a tracked part given or taken
    uint64_t gone = 0;   // destroys, releases and scene ends
};

}  // namespace tb
