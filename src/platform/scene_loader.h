#pragma once
// Builds a scene from its data file. A broken file is rejected with a message that names the
// file, the object and the field.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace tb {

class Game;
class Scene;

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SceneLoader {
public:
    /// Creates every object, part and script of `data` in `scene`; scripts are configured but
    /// neither awake nor started.
    static void build(Game& g, Scene& scene, const nlohmann::json& data, const std::string& file);
    /// Reads and parses the file; SceneError on a syntax error.
    static nlohmann::json read(const std::string& file);
};

}  // namespace tb
