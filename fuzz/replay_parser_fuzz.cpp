// Any bytes as a replay script, as `--headless --script` takes it: parsed whole and refused
// with a line number, or played against the real scenes within a budget of frames (a long but
// valid wait is no fault); the trace writer takes the raw bytes, UTF-8 or not, without throwing.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cues/touch_answers.h"
#include "fuzz_support.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace {
constexpr int kFrameBudget = 300;  // five seconds at 60 frames a second
struct OutOfFrames {};             // no std::exception, so no step of the game catches it
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tb;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemorySettings settings;
    SimulatedDevice device;
    GameServices s;
    s.registry = &fuzz::registry();
    s.settings = &settings;
    s.device = &device;
    s.scenesDir = std::string(TB_SOURCE_DIR) + "/scenes";
    s.artDir = fuzz::scratch() / "no-art";
    Game g(s);
    installTouchAnswers(g);

    std::ostringstream trace;
    int frames = 0;
    Replay::Hooks hooks;
    hooks.device = &device;
    hooks.shotsDir = fuzz::scratch();  // a shot line is checked against a folder of its own
    hooks.beforeFrame = [&](Game&) {
        if (++frames > kFrameBudget) throw OutOfFrames{};
    };
    Replay replay(g, &trace, 60, hooks);
    g.setEventSink([&](const TraceEvent& ev) { replay.write(ev); });
    g.log().addSink([&](const std::string& line, bool warning) {
        replay.write(TraceEvent(warning ? "warning" : "log").text("text", line));
    });

    if (auto parsed = replay.parse(text); !parsed) {
        if (parsed.error().rfind("line ", 0) != 0) fuzz::broken("a refusal that names no line: " + parsed.error());
    } else {
        try {
            if (replay.begin("mainmenu")) (void)replay.run();
        } catch (const OutOfFrames&) {
        }
    }
    replay.write({{"ev", "log"}, {"text", text}});
    return 0;
}
