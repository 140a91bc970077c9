/*
 * Builds each of the game's scenes in a Game of its own and gathers what is wrong as lines of
 * text. The checks on the built objects cover store ids and the object names that scripts ask for;
 * a broken scene's lines also get a note naming the generator of the file, if it has one. The
 * check of the whole folder runs this for the listed scenes first, then reads the remaining .json
 * files for their pictures only.
 */
#include "replay/check_scenes.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "kitchen/scene_names.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/scene_art.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"

namespace tb {

namespace {

// A generated file is mended in its generator: the next run of it would undo an edit here.
std::string generatorNote(const std::filesystem::path& file) {
    std::string generator;
    if (auto data = SceneLoader::read(file.string())) generator = SceneLoader::generator(*data);  // else nothing to point at
    return generator.empty() ? std::string() : " [written by " + generator + ": edit the generator, not this file]";
}

// A scene that does not build yields its build error alone, as there are no objects to look at.
// Otherwise both passes run to the end, so one call returns all they find.
std::vector<std::string> findProblems(ScriptRegistry& r, const std::filesystem::path& dir, const std::string& name) {
    std::vector<std::string> problems;
    // The services hold pointers to these two, so they are declared before the game and destroyed
    // after it.
    MemorySettings settings;
    SimulatedDevice device;
    GameServices s;
    s.registry = &r;
    s.settings = &settings;
    s.device = &device;
    s.scenesDir = dir;
    Game g(s);
    auto built = g.buildScene(name, false);
    if (!built) {
        problems.push_back(built.error());
        return problems;
    }
    std::unique_ptr<Scene> sc = std::move(*built);
    std::string file = (dir / (name + ".json")).string();
    // Store ids pasted into the store's address; scene data holds no other link (the game's
    // own page is found by the program, never named by a scene).
    struct LinkField { const char* type; const char* field; };
    static constexpr LinkField kLinks[] = {{"mainmenu", "rateUsLink"}, {"MobAdsNetwork", "PackageName"}};
    for (auto* o : sc->objects())
        for (auto& b : o->behaviours())
            for (const LinkField& lf : kLinks) {
                const auto& f = b->fieldsJson();
                // An absent field is no problem, but it has to be skipped here: indexing a const
                // JSON object with a key it lacks is undefined.
                if (b->typeName() != lf.type || !f.is_object() || !f.contains(lf.field)) continue;
                const auto& v = f[lf.field];
                if (!v.is_string() || !isStoreId(v.get<std::string>()))
                    problems.push_back(file + ": object \"" + o->name() + "\": script " + lf.type + ": field \"" + lf.field +
                                       "\": not a store id (letters, digits, . and _)");
            }
    // Keeps one report per script type and missing name: ten objects with the same script and the
    // same missing name give one line, under the first of them.
    std::set<std::string> reported;
    for (auto* o : sc->objects())
        for (auto& b : o->behaviours()) {
            std::string type(b->typeName());
            for (auto& need : r.requiredNames(type)) {
                if (sc->find(need) || reported.count(type + need)) continue;
                reported.insert(type + need);
                problems.push_back(file + ": object \"" + o->name() + "\": script " + type + " needs an object named \"" +
                                   need + "\"");
            }
        }
    return problems;
}

}  // namespace

std::vector<std::string> checkScene(ScriptRegistry& r, const std::filesystem::path& dir, const std::string& name) {
    auto problems = findProblems(r, dir, name);
    if (!problems.empty())
        if (std::string note = generatorNote(dir / (name + ".json")); !note.empty())
            for (auto& p : problems) p += note;
    return problems;
}

int checkAllScenes(ScriptRegistry& r, const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    std::vector<std::string> names(kSceneNames.begin(), kSceneNames.end());
    names.emplace_back(kCounterScene);
    names.emplace_back(kAdsTestScene);
    // Counts files, not problems: a scene with three problems prints three lines and adds one.
    int bad = 0;
    for (auto& n : names) {
        auto problems = checkScene(r, dir, n);
        if (problems.empty()) {
            out << "ok      " << n << '\n';
            continue;
        }
        ++bad;
        for (auto& p : problems) err << "broken  " << n << ": " << p << '\n';
    }
    // The window reads every file of the folder for its pictures: the other files too.
    std::set<std::string> extra;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && std::find(names.begin(), names.end(), e.path().stem().string()) == names.end())
            extra.insert(e.path().stem().string());
    // The set gives these names in sorted order, while a directory is listed in no particular
    // order.
    for (auto& n : extra) {
        if (auto pictures = readScenePictures((dir / (n + ".json")).string())) {
            out << "ok      " << n << '\n';
        } else {
            ++bad;
            err << "broken  " << n << ": " << pictures.error() << '\n';
        }
    }
    out << (bad ? std::to_string(bad) + " broken scene(s)\n" : "all scenes are sound\n");
    return bad ? 1 : 0;
}

}  // namespace tb
