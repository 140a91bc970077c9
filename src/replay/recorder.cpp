#include "replay/recorder.h"

#include <cmath>
#include <cstdio>

namespace tb {

std::string waitCommand(long steps) {
    // Rounded down to microseconds: the replay rounds a wait up to whole frames (less a
    // millionth), so this comes back as exactly `steps` however long the wait.
    double s = std::floor(double(steps) * 1e6 / 60) / 1e6;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", s);
    std::string t = buf;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return "wait " + t;
}

void Recorder::begin(uint64_t seed, bool network, const std::map<std::string, int>& settings, const std::string& scene) {
    out_ << "# Recorded in the window, 60 steps a second. Play it back with\n"
            "#   tinybakery --headless --script THIS_FILE\n";
    command("seed " + std::to_string(seed));
    command(network ? "network on" : "network off");
    for (auto& [k, v] : settings) command("setting " + k + " " + std::to_string(v));
    command("scene " + scene);
}

std::string Recorder::point(Vec2 screen, const Camera& cam) const {
    Vec3 w = cam.screenToWorld(screen);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", double(w.x), double(w.y));  // floats round-trip at 9 digits
    return buf;
}

void Recorder::command(const std::string& line) {
    out_ << line << '\n' << std::flush;  // a game that is killed keeps what was recorded
}

void Recorder::flushWait() {
    if (idle_ > 0) command(waitCommand(idle_));
    idle_ = 0;
}

// One command per step: press, move and release each run one step with the finger given.
// The back key is only written on a step where the finger does not change, as the window
// gives each finger change a step of its own.
void Recorder::beforeStep(const Input& in, const Camera& cam) {
    bool moved = in.fingerScreen.x != at_.x || in.fingerScreen.y != at_.y;
    std::string line;
    if (!scene_.empty()) line = "scene " + scene_;
    else if (in.fingerDown && !down_) line = "press " + point(in.fingerScreen, cam);
    else if (!in.fingerDown && down_) line = moved ? "release " + point(in.fingerScreen, cam) : "release";
    else if (in.fingerDown && moved) line = "move " + point(in.fingerScreen, cam);
    else if (in.backDown) line = "back";
    scene_.clear();
    down_ = in.fingerDown;
    at_ = in.fingerScreen;
    if (line.empty()) {
        ++idle_;
        return;
    }
    flushWait();
    command(line);
}

void Recorder::setting(const std::string& key, int value) {
    flushWait();
    command("setting " + key + " " + std::to_string(value));
}

void Recorder::finish() { flushWait(); }

}  // namespace tb
