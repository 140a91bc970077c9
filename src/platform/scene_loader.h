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

/// Every number in scene data lies within this magnitude (positions, orders, arguments...).
inline constexpr double kSceneNumberLimit = 1e6;
inline constexpr size_t kMaxSceneBytes = 4u << 20;
/// Arrays and objects nested deeper are refused before parsing.
inline constexpr int kMaxSceneDepth = 64;

class SceneLoader {
public:
    /// Creates every object, part and script of `data` in `scene`; scripts are configured but
    /// neither awake nor started.
    static void build(Game& g, Scene& scene, const nlohmann::json& data, const std::string& file);
    /// Reads and parses the file; SceneError on a syntax error.
    static nlohmann::json read(const std::string& file);
    /// Parses scene text with the same limits; `file` names it in errors.
    static nlohmann::json parse(const std::string& text, const std::string& file);
};

}  // namespace tb
