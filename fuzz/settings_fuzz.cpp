// Any bytes as the settings file: the reader keeps what is good, sets the rest aside, and
// never throws or hangs; a save afterwards must succeed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/scene_setup.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        std::string t = (fs::temp_directory_path() / "tb-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        return fs::path(t);
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        tb::FileSettings s(file, [](const std::string&) {}, tb::checkStoredSetting);
        for (auto& [k, v] : s.all())
            if (s.get(k) != v) std::abort();
        s.set("level1", 2);
        s.flush();
    }
    tb::FileSettings again(file, [](const std::string& line) { std::abort(); }, tb::checkStoredSetting);
    if (again.get("level1") != 2) std::abort();
    return 0;
}
