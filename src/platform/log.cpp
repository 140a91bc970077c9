#include "platform/log.h"

#include <algorithm>

namespace tb {

namespace {
constexpr size_t kLineRoom = 128;  // longer than every line the game writes in play (an ads failure: 106)
}  // namespace

Log::Log() {
    lines_.make(kKeepLines);
    warnings_.make(kKeepWarnings);
    joined_.reserve(4 * kLineRoom);
}

void Log::Kept::make(size_t n) {
    slots.resize(n);
    for (auto& s : slots) s.reserve(kLineRoom);
}

void Log::Kept::add(const std::string& line) {
    if (used == slots.size()) {
        // Long replays would otherwise grow these without end; rotating keeps every buffer.
        std::rotate(slots.begin(), slots.begin() + long(used / 2), slots.end());
        used -= used / 2;
    }
    slots[used++].assign(line);
    ++total;
}

void Log::info(const std::string& line) {
    lines_.add(line);
    for (auto& s : sinks_) s(line, false);
}

void Log::warning(const std::string& line) {
    warnings_.add(line);
    for (auto& s : sinks_) s(line, true);
}

}  // namespace tb
