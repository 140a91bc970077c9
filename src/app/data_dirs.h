#pragma once
// Where the scene data and the art live: beside the executable when installed, else the
// source tree the executable was built from. The translations are built beside the
// executable, and installed in the data folder's sibling share/locale. The game's own page
// (page/about.html) ships in the data folder beside scenes/ and assets/.
#include <filesystem>

namespace tb {

struct DataDirs {
    std::filesystem::path root;  // the data folder: scenes/, assets/, page/
    std::filesystem::path scenes, assets;
    std::filesystem::path page;  // the game's own page in it (there or not)
    std::filesystem::path locale;  // the translations: LANG/LC_MESSAGES/tinybakery.mo
};

DataDirs findDataDirs(const char* argv0);
// The folder's parts, its own page included.
DataDirs dataDirsIn(const std::filesystem::path& root, const std::filesystem::path& locale);

}  // namespace tb
