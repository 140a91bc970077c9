#pragma once
// Two stress runs over every scene, headless: a storm of random touches (taps, drags, back
// presses, seeded), and a deletion sweep (each object of a scene removed in turn, then the
// scene played by the autoplay bot). Both must end without a crash or a hang; the sanitizer
// build runs them to catch what would only corrupt memory quietly.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tb {

class Game;

struct StressReport {
    int scenes = 0, touches = 0, removed = 0, warnings = 0;
};

/// Every scene of the game (the counter last).
std::vector<std::string> allScenes();
/// `touches` random touches in each scene; `step` runs one frame.
StressReport touchStorm(Game& g, const std::function<void()>& step, int touches, uint64_t seed);
/// Each object of each scene removed in turn (every `stride`-th), then `seconds` of play.
StressReport deletionSweep(Game& g, const std::function<void()>& step, double seconds, int stride);

}  // namespace tb
