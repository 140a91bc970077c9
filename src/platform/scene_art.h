#pragma once
// The pictures a scene file starts with, read as the loader reads the file (the same reader,
// the same limits), so the window can make them before the scene is first loaded.
#include <string>
#include <vector>

#include "platform/result.h"

namespace tb {

class SceneData;

struct ScenePicture {
    std::string name;
    float units;  // world units on its larger side (tiles counted once), the largest asked for
};

/// Every picture the scene's objects start with, by name: sprites at their size times their
/// parents' scale, particles at their largest. Nothing is built.
std::vector<ScenePicture> scenePictures(const SceneData& data);
/// The same for a file; an error (naming the file) for one the loader would refuse too:
/// unreadable, too large, nested too deep or not JSON.
Result<std::vector<ScenePicture>> readScenePictures(const std::string& file);

}  // namespace tb
