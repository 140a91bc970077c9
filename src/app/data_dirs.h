#pragma once
// Where the scene data and the art live: beside the executable when installed, else the
// source tree the executable was built from.
#include <filesystem>

namespace tb {

struct DataDirs {
    std::filesystem::path scenes, assets;
};

DataDirs findDataDirs(const char* argv0);

}  // namespace tb
