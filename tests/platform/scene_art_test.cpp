/*
 * Tests which pictures a scene file asks for and at what world size, and that a file nested too
 * deep is refused instead of walked. The size cases run small pieces of object JSON through the
 * pictures helper and compare the resulting map. The depth case puts one bad file in a folder with
 * good ones and reads it both directly and through checkAllScenes.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/register_game.h"
#include "platform/registry.h"
#include "platform/scene_art.h"
#include "platform/scene_loader.h"
#include "replay/check_scenes.h"
#include "support/deep_scene.h"
#include "support/temp_dir.h"

using namespace tb;

namespace {

// Wraps the object text in a minimal scene, parses it and maps each picture name to its size in
// world units. The text may hold several objects separated by commas.
std::map<std::string, float> pictures(const std::string& objects) {
    std::map<std::string, float> out;
    auto data = SceneLoader::parse(R"({"scene": "t", "objects": [)" + objects + "]}", "t.json");
    REQUIRE(data);
    for (auto& p : scenePictures(*data))
        out[p.name] = p.units;
    return out;
}

}  // namespace

TEST_CASE("scene art: each picture at the largest world size its objects start with") {
    struct Case { const char* what; const char* objects; std::map<std::string, float> want; };
    // The larger side counts, without its sign: scales 2 and -3 on a size of 1 give 6. "tile" is a
    // number of repeats, so 8 by 2 cut into 4 by 1 gives cells of 2 by 2, and the answer is 2;
    // untiled, the same sprite gives 8. Particles take size plus spread, 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {"a sprite at its size", R"({"sprite": {"image": "a", "size": [2, 3]}})", {{"a", 3}}},
        {"no size is one unit", R"({"sprite": {"image": "a"}})", {{"a", 1}}},
        {"parents' scale times its own, mirrored counts",
         R"({"scale": [2, 2, 1], "children": [{"scale": [-3, 1, 1], "sprite": {"image": "a", "size": [1, 1]}}]})", {{"a", 6}}},
        {"a tile is one cell, only when tiled",
         R"({"sprite": {"image": "a", "size": [8, 2], "tiled": true, "tile": [4, 1]}},
            {"sprite": {"image": "b", "size": [8, 2], "tile": [4, 1]}})", {{"a", 2}, {"b", 8}}},
        {"every frame of an animation", R"({"sprite": {"frames": ["f1", "f2"], "size": [2, 1]}})", {{"f1", 2}, {"f2", 2}}},
        {"particles at their largest, none without a size",
         R"({"particles": {"images": ["p"], "size": 0.5, "sizeSpread": 0.25}}, {"particles": {"images": ["q"]}})", {{"p", 0.75f}}},
        {"one picture twice: the larger", R"({"sprite": {"image": "a", "size": [1, 1]}}, {"sprite": {"image": "a", "size": [4, 1]}})",
         {{"a", 4}}},
        {"the later of two equal keys, as the loader", R"({"sprite": {"image": "a", "size": [1, 1], "size": [5, 1]}})", {{"a", 5}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(pictures(c.objects) == c.want);
    }
}

// Kept input: the window's old walk recursed once per level of a file's nesting and
// overflowed its stack on this file, while --check-scenes called the folder sound.
TEST_CASE("scene art: a file nested too deep is refused by name, by the walk and by --check-scenes") {
    test::TempDir dir;
    std::ofstream(dir.path / "deep.json") << test::deepScene();
    auto deep = readScenePictures((dir.path / "deep.json").string());
    REQUIRE_FALSE(deep);
    CHECK(deep.error().find("deep.json: nested deeper than 64") != std::string::npos);

    // The game's own scenes beside it, and a spare file that reads well.
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(TB_SOURCE_DIR) / "scenes"))
        if (e.path().extension() == ".json") std::filesystem::copy_file(e.path(), dir.path / e.path().filename());
    std::ofstream(dir.path / "spare.json") << R"({"scene": "spare", "objects": []})";
    ScriptRegistry registry;
    // The game's own scenes name its script types, which the registry must know for those scenes
    // to pass; deep.json is then the single broken one.
    registerGameScripts(registry);
    std::ostringstream out, err;
    CHECK(checkAllScenes(registry, dir.path, out, err) == 1);
    CHECK(err.str().find("broken  deep: ") != std::string::npos);
    CHECK(err.str().find("nested deeper than 64") != std::string::npos);
    // One broken file does not stop the check: the good ones still get their line, and the total
    // goes to the same stream as they do, while the reason goes to err.
    CHECK(out.str().find("ok      spare\n") != std::string::npos);
    CHECK(out.str().find("1 broken scene(s)") != std::string::npos);
}
