#include "platform/game_values.h"

namespace tb {

namespace {
constexpr size_t kRoom = 32;     // keys before any heap work
constexpr size_t kKeyRoom = 31;  // longer than any key the game uses
}  // namespace

GameValues::GameValues() { makeRoom(); }

void GameValues::makeRoom() {
    for (size_t i = 0; i < kRoom; ++i) entries_.emplace_back().key.reserve(kKeyRoom);
}

int& GameValues::operator[](std::string_view key) {
    for (size_t i = 0; i < used_; ++i)
        if (entries_[i].key == key) return entries_[i].value;
    if (used_ == entries_.size()) makeRoom();
    Entry& e = entries_[used_++];
    e.key.assign(key);
    e.value = 0;
    return e.value;
}

}  // namespace tb
