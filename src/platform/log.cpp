#include "platform/log.h"

namespace tb {

namespace {
// Long replays would otherwise grow these without end.
constexpr size_t kKeep = 4096;
void keep(std::vector<std::string>& v, const std::string& line) {
    if (v.size() >= kKeep) v.erase(v.begin(), v.begin() + kKeep / 2);
    v.push_back(line);
}
}  // namespace

void Log::info(const std::string& line) {
    keep(lines_, line);
    for (auto& s : sinks_) s(line, false);
}

void Log::warning(const std::string& line) {
    keep(warnings_, line);
    for (auto& s : sinks_) s(line, true);
}

}  // namespace tb
