#pragma once
// The process-wide integers of Game::value, by name. Entries never move, so a reference handed
// out stays good; room for the first keys (and their text) is made up front, so a key first
// used in the middle of a level does no heap work. A missing key reads as 0, and stays.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace tb {

class GameValues {
public:
    GameValues();
    int& operator[](std::string_view key);
    size_t size() const { return used_; }

private:
    struct Entry {
        std::string key;
        int value = 0;
    };
    void makeRoom();
    // A deque keeps its elements in place as it grows. The first used_ entries hold keys; the
    // rest is room. The game uses about a dozen keys, so a walk finds one as fast as a hash.
    std::deque<Entry> entries_;
    size_t used_ = 0;
};

}  // namespace tb
