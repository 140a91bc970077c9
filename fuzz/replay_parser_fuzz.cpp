// Any bytes as a replay script: parsed whole, refused with a line number or accepted; the
// trace writer takes every accepted line's words without throwing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "flow/register_all.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "replay/replay.h"

namespace {

struct World {
    tb::ScriptRegistry registry;
    tb::MemorySettings settings;
    tb::SimulatedDevice device;
    std::unique_ptr<tb::Game> game;
    World() {
        tb::registerGameScripts(registry);
        tb::GameServices s;
        s.registry = &registry;
        s.settings = &settings;
        s.device = &device;
        s.scenesDir = "/nonexistent";
        game = std::make_unique<tb::Game>(s);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World w;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream trace;
    tb::Replay r(*w.game, &trace, 60, {});
    std::string error;
    if (!r.parse(text, error) && error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    r.write({{"ev", "log"}, {"text", text}});  // raw bytes, perhaps not UTF-8
    return 0;
}
