/*
 * Picks the first root holding both scenes and assets, trying the environment's folder, the
 * installed data folder, the executable's own folder, then the source tree. When none qualifies,
 * the source tree's paths are returned unchecked.
 */
#include "app/data_dirs.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tb {

DataDirs findDataDirs(const char* argv0) {
    std::error_code ec;
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("TINYBAKERY_DATA")) roots.emplace_back(env);
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        roots.push_back(exe.parent_path() / TB_DATA_DIR);
        roots.push_back(exe.parent_path());
    }
    roots.emplace_back(TB_SOURCE_DIR);
    fs::path built = exe.empty() ? fs::path() : exe.parent_path() / "locale";
    auto locale = [&](const fs::path& root) {
        // A root of /usr/share/x gives /usr/share/locale; the ".." is folded as text, without
        // following symlinks.
        return !built.empty() && fs::is_directory(built, ec) ? built : (root / ".." / "locale").lexically_normal();
    };
    for (auto& r : roots)
        if (fs::is_directory(r / "scenes", ec) && fs::is_directory(r / "assets", ec))
            return {r / "scenes", r / "assets", locale(r)};
    return {fs::path(TB_SOURCE_DIR) / "scenes", fs::path(TB_SOURCE_DIR) / "assets", locale(TB_SOURCE_DIR)};
}

}  // namespace tb
