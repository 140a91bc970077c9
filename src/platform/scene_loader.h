#pragma once
// Builds a scene from its data file. A broken file is rejected with a message that names the
// file, the object and the field.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"

namespace tb {

class Behaviour;
class Scene;
class ScriptRegistry;
struct ScenePicture;

/// Every number in scene data lies within this magnitude (positions, orders, arguments...).
inline constexpr double kSceneNumberLimit = 1e6;
inline constexpr size_t kMaxSceneBytes = 4u << 20;
/// Arrays and objects nested deeper are refused before parsing.
inline constexpr int kMaxSceneDepth = 64;

/// A scene file read and parsed, before anything is built from it.
class SceneData {
public:
    SceneData();
    ~SceneData();
    SceneData(SceneData&&) noexcept;
    SceneData& operator=(SceneData&&) noexcept;

private:
    friend class SceneLoader;
    friend std::vector<ScenePicture> scenePictures(const SceneData& data);  // platform/scene_art.h
    struct Document;  // the parser's own, kept out of this header
    std::unique_ptr<Document> doc_;
};

class SceneLoader {
public:
    /// Reads and parses the file; an error names a file that cannot be read or a syntax error.
    static Result<SceneData> read(const std::string& file);
    /// Parses scene text with the same limits; `file` names it in errors.
    static Result<SceneData> parse(const std::string& text, const std::string& file);
    /// Creates every object, part and script of `data` in `scene`; scripts are made by
    /// `registry` and given their fields by `configure`, but neither awake nor started.
    using Configure = std::function<void(Behaviour&)>;
    /// An error names the file, the object and the field (or the script whose fields were refused).
    static Status build(ScriptRegistry& registry, const Configure& configure, Scene& scene, const SceneData& data,
                      const std::string& file);
    /// The program that writes this file, from its top-level "generator" (empty for a file edited
    /// by hand). Building ignores the key, like every top-level key but "objects".
    static std::string generator(const SceneData& data);
};

}  // namespace tb
