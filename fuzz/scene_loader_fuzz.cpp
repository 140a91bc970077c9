// Any bytes as a scene file, met as the game meets it: `--check-scenes` on the file, then a
// load that reads, builds, wakes and starts every script, three seconds of frames, and what
// `inspect` writes of each script; and the loader's fast reader must read it as nlohmann does or
// leave it. A refusal is a warning; a crash, hang or runaway is a fault.
#include <cstddef>
#include <cstdint>

#include "cues/touch_answers.h"
#include "fuzz_support.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/json_reader.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"
#include "replay/check_scenes.h"

namespace {
constexpr int kFrames = 90;  // at 30 frames a second
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tb;
    static const auto dir = fuzz::emptyFolder("scenes");
    fuzz::writeFile(dir / "fuzz.json", data, size);

    // The loader's fast reader takes nothing nlohmann would refuse or read otherwise.
    {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        nlohmann::json ours;
        if (readJson(text, ours, kMaxSceneDepth)) {
            nlohmann::json theirs;
            try {
                theirs = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception&) {
                __builtin_trap();  // taken by the fast reader, refused by nlohmann
            }
            if (!sameJson(ours, theirs)) __builtin_trap();
        }
    }
    (void)checkScene(fuzz::registry(), dir, "fuzz");

    // A fresh game each time, so an input fails alone, the same way every time.
    MemorySettings settings;
    SimulatedDevice device;
    GameServices s;
    s.registry = &fuzz::registry();
    s.settings = &settings;
    s.device = &device;
    s.scenesDir = dir;
    s.artDir = fuzz::scratch() / "no-art";  // no art folder: every picture counts as present
    Game g(s);
    installTouchAnswers(g);
    // As the first dish's button leaves them, so counters and stations have a level to play.
    g.value("levelcount") = 1;
    g.value("ChractersAppers") = 1;
    g.loadScene("fuzz");
    for (int i = 0; i < kFrames && !g.quitRequested(); ++i) g.frame(1.0 / 30);
    if (g.scene())
        for (auto* o : g.scene()->objects())
            for (auto& b : o->behaviours())
                if (!b->removed()) (void)b->inspectFields().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
