// What a stored-setting change costs the frame that makes it: the text is built on the game's
// thread, the write with its fsyncs happens on the settings writer's thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/settings.h"

namespace {

// wait: also wait for the disk each time, as the game thread did when it wrote itself.
void run(benchmark::State& state, bool wait) {
    std::string dir = (std::filesystem::temp_directory_path() / "tb-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        tb::FileSettings s(std::filesystem::path(dir) / "settings.json", [](const std::string&) {});
        int v = 0;
        for (auto _ : state) {
            s.set("level1", ++v);
            if (wait) s.flush();
        }
        s.flush();
    }
    std::filesystem::remove_all(dir);
}
void BM_SettingsSetInFrame(benchmark::State& state) { run(state, false); }
void BM_SettingsSetAndWaitForDisk(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_SettingsSetInFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSetAndWaitForDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
