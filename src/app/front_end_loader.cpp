// Finds and loads tinybakery-sdl.so. Only the program's own folders are searched (no
// environment variable names the file), so what runs is what was built or installed.
#include <dlfcn.h>

#include <system_error>

#include "app/front_end.h"

namespace fs = std::filesystem;

namespace tb::app {

FrontEnd* loadFrontEnd(std::string& error) {
    static FrontEnd* loaded = nullptr;
    static std::string failure;
    if (loaded || !failure.empty()) {
        error = failure;
        return loaded;
    }
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const char* name = "tinybakery-sdl.so";
    // Beside the program in the build tree; in lib/tinybakery once installed.
    fs::path candidates[] = {dir / name, dir / TB_FRONT_END_DIR / name};
    for (const fs::path& p : candidates) {
        if (!fs::is_regular_file(p, ec)) continue;
        // Never closed: its objects (the window, SDL's own state) live until exit.
        void* lib = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            failure = std::string("cannot load ") + p.string() + ": " + dlerror();
            break;
        }
        auto entry = reinterpret_cast<FrontEnd* (*)()>(dlsym(lib, "tb_front_end"));
        if (!entry) {
            failure = p.string() + " is not the game's SDL module";
            break;
        }
        return loaded = entry();
    }
    if (failure.empty()) failure = std::string("the game's SDL module ") + name + " is not installed beside " + dir.string();
    error = failure;
    return nullptr;
}

}  // namespace tb::app
