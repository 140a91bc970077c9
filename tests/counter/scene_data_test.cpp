// Scene data that must agree across files: every order a level can ask for can be shown and
// decorated with what that level has unlocked.
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/scene_art.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json readScene(const std::string& name) {
    std::ifstream in(fs::path(TB_SOURCE_DIR) / "scenes" / (name + ".json"));
    REQUIRE_MESSAGE(in, "no scene " << name);
    return json::parse(in);
}

void eachObject(const json& objs, const std::string& path, const std::function<void(const json&, const std::string&)>& f) {
    for (auto& o : objs) {
        std::string p = path + "/" + o["name"].get<std::string>();
        f(o, p);
        if (o.contains("children")) eachObject(o["children"], p, f);
    }
}

const json* script(const json& o, const std::string& type) {
    if (!o.contains("scripts")) return nullptr;
    for (auto& s : o["scripts"])
        if (s["type"] == type) return &s;
    return nullptr;
}

}  // namespace

TEST_CASE("scene data: every order of every level has its picture and an unlocked glaze to match") {
    const json counter = readScene("counter1");
    for (int dish = 1; dish <= 4; ++dish) {
        CAPTURE(dish);
        int levels = 0;
        eachObject(readScene("selection" + std::to_string(dish))["objects"], "", [&](const json& o, const std::string&) {
            if (script(o, "buttonlogic1")) ++levels;
        });
        REQUIRE(levels > 0);
        // Glaze number -> the progress that opens it (0: never locked).
        std::map<int, int> glazes;
        eachObject(counter["objects"], "", [&](const json& o, const std::string& path) {
            const json* t = script(o, "ToppingBtnz");
            if (!t || t->at("fields").value("barno", 0) != 1) return;
            if (path.find("/bar" + std::to_string(dish) + "/") == std::string::npos) return;
            const json* lock = script(o, "toppingbtnzlogic");
            glazes[o["button"]["arg"].get<int>()] = lock ? lock->at("fields").value("unlockMeAt", 0) : 0;
        });
        const int fruit = dish == 4 ? 1 : 0;
        for (int n = 1; n <= levels; ++n) {
            CAPTURE(n);
            std::string picture = "item" + std::to_string(dish) + std::to_string(n) + std::to_string(fruit);
            CHECK_MESSAGE(fs::exists(fs::path(TB_SOURCE_DIR) / "assets/art" / (picture + ".svg")), picture);
            REQUIRE_MESSAGE(glazes.count(n), "no glaze " << n << " for dish " << dish);
            // Level L is open only with progress >= L, and its orders are 1..L.
            CHECK(glazes[n] <= n);
        }
    }
}

// The window makes ready the pictures a scene file names; a face swapped in later and named
// nowhere is drawn on demand, and the customer shows nothing for a moment.
TEST_CASE("scene data: every customer's happy face is named in the counter scene") {
    const json doc = readScene("counter1");
    std::set<std::string> named;
    auto pictures = tb::readScenePictures((fs::path(TB_SOURCE_DIR) / "scenes" / "counter1.json").string());
    REQUIRE(bool(pictures));
    for (auto& p : *pictures) named.insert(p.name);
    int faces = 0;
    eachObject(doc["objects"], "", [&](const json& o, const std::string& path) {
        if (path.rfind("/Characters/", 0) != 0 || !o.contains("sprite") || !o["sprite"].contains("image")) return;
        const std::string happy = o["sprite"]["image"].get<std::string>() + "_happy";
        if (!fs::exists(fs::path(TB_SOURCE_DIR) / "assets" / "art" / (happy + ".svg"))) return;
        ++faces;
        CAPTURE(happy);
        CHECK(named.count(happy) == 1);
    });
    CHECK(faces == 4);
}
