#pragma once
// Where the scene data and the art live: beside the executable when installed, else the
// source tree the executable was built from. The translations are built beside the
// executable, and installed in the data folder's sibling share/locale.
#include <filesystem>

namespace tb {

struct DataDirs {
    std::filesystem::path scenes, assets;
    std::filesystem::path locale;  // the translations: LANG/LC_MESSAGES/tinybakery.mo
};

DataDirs findDataDirs(const char* argv0);

}  // namespace tb
