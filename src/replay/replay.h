#pragma once
// Replay scripts: a text script played on the simulated clock, writing a JSON Lines trace.
// This is the QA and acceptance-test interface; its commands are listed in the README.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"
#include "platform/trace_event.h"

namespace tb {

class Game;
class SimulatedDevice;

class Replay {
public:
    struct Hooks {
        SimulatedDevice* device = nullptr;                      // for `network on|off`
        std::function<void(Game&)> beforeFrame;                 // measuring
        std::function<void(Game&)> afterFrame;                  // screenshots, drawing
        std::function<bool(Game&, const std::string&)> shot;    // `shot FILE`, named below shotsDir
        std::filesystem::path shotsDir = ".";                   // the only folder `shot` writes in
    };
    /// The longest script read: a recording of hours of play is far shorter.
    static constexpr size_t kMaxScriptBytes = 16 << 20;
    Replay(Game& g, std::ostream* trace, double fps, Hooks hooks);

    /// Parses the whole script first; a bad line is reported before anything runs (a `shot`
    /// that may not write where it says, too).
    Status parse(const std::string& text);
    /// Before the first frame: applies the opening `network`, `seed`, `set` and `setting`
    /// lines, then starts in the scene of an opening `scene` line, else in `fallback`.
    Status begin(const std::string& fallback);
    /// Runs the lines `begin` left (all of them without `begin`); the error names the line.
    Status run();
    /// All three in turn, stopping at the first error.
    Status play(const std::string& text, const std::string& fallback);

    /// Writes one trace line (with t and frame): the replay's own lines (dumps, inspections).
    void write(nlohmann::json ev);
    /// The same for the game's events, built in a buffer kept between lines.
    void write(const TraceEvent& ev);
    /// One simulated frame with the finger state as it is.
    void step();
    /// The world centre of a named object, as a finger position (virtual screen pixels).
    bool fingerAt(const std::string& name, float& sx, float& sy) const;

private:
    struct Line {
        int number;
        std::vector<std::string> words;
        std::string rest;  // text after the command word (for `until log`)
    };
    void exec(const Line& l);
    int frames(double seconds) const;
    void runUntil(const std::function<bool()>& done, double timeout, const Line& l, const std::string& what);
    [[noreturn]] void fail(const Line& l, const std::string& what);
    nlohmann::json dumpObject(const std::string& name, const Line& l);

    Game& game_;
    std::ostream* trace_;
    double fps_;
    Hooks hooks_;
    std::vector<Line> lines_;
    size_t next_ = 0;  // first line not yet run
    bool quit_ = false;
    size_t logSeen_ = 0;
    std::string line_;  // the trace line being built
};

}  // namespace tb
