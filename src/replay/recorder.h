#pragma once
// Writes what a player does in the window as a replay script: each game step's finger and
// back key become the commands that give the game the same input on the same step, so the
// script played headless runs the same frames.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "platform/camera.h"
#include "platform/input.h"

namespace tb {

class Recorder {
public:
    explicit Recorder(std::ostream& out) : out_(out) {}

    /// The opening lines: the seed, the network, every stored setting and the first scene, so
    /// the script starts where the window started.
    void begin(uint64_t seed, bool network, const std::map<std::string, int>& settings, const std::string& scene);
    /// Call before every game step after the first (the first builds the opening scene), with
    /// the input the game is about to see.
    void beforeStep(const Input& in, const Camera& cam);
    /// A stored setting changed from outside the game (the parents' menu): written at once.
    void setting(const std::string& key, int value);
    /// The network seen by the game changed from outside it (the parents' menu): written at once.
    void network(bool on) {
        flushWait();
        command(std::string("network ") + (on ? "on" : "off"));
    }
    /// A scene load asked for from outside the game: it takes the next step.
    void scene(const std::string& name) { scene_ = name; }
    /// Writes the wait still owed; call when the window closes.
    void finish();

private:
    void command(const std::string& line);
    std::string point(Vec2 screen, const Camera& cam) const;
    void flushWait();

    std::ostream& out_;
    bool down_ = false;
    Vec2 at_{};
    long idle_ = 0;
    std::string scene_;  // steps with no change since the last command
};

/// "wait S" with S the shortest decimal that the replay turns back into exactly `steps` at 60 a second.
std::string waitCommand(long steps);

}  // namespace tb
