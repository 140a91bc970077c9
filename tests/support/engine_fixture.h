#pragma once
// The engine alone on a simulated clock: a Game with memory settings, a simulated device, its
// own script registry holding one small recording behaviour ("probe"), and scene files written
// to a temporary directory.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "temp_dir.h"

namespace tb::test {

using nlohmann::json;

inline constexpr double kDt = 1.0 / 60;

/// Records what the engine does to it, and runs a hook per step if a test sets one.
struct Probe : Behaviour {
    std::string_view typeName() const override { return "probe"; }

    std::vector<std::string>* journal = nullptr;  // shared by all probes of a fixture
    std::string label;  // journal name; the object's name when empty
    bool touch = false;
    int count = 0;
    ObjectId target;
    int awakes = 0, starts = 0, updates = 0, presses = 0, drags = 0, releases = 0, taps = 0;
    int picked = -1;
    std::vector<std::string> entered;  // names of the objects whose volumes entered ours
    std::vector<uint64_t> enteredFrames;

    std::function<void(Probe&)> onStart, onUpdate, onPressed, onDragged, onReleased;

    Probe() {
        bind("tap", [this] { ++taps; note("tap"); });
        bindInt("pick", [this](int v) { picked = v; });
    }
    void configure(const Fields& f) override {
        label = f.text("label");
        touch = f.flag("touch");
        count = f.integer("count");
        target = f.object("target", false);
    }
    void awake() override { ++awakes; note("awake"); }
    void start() override { ++starts; note("start"); run(onStart); }
    void update() override { ++updates; note("update"); run(onUpdate); }
    bool wantsTouch() const override { return touch; }
    void onPress() override { ++presses; note("press"); run(onPressed); }
    void onDrag() override { ++drags; note("drag"); run(onDragged); }
    void onRelease() override { ++releases; note("release"); run(onReleased); }
    void onTriggerEnter(GameObject& other) override {
        entered.push_back(other.name());
        enteredFrames.push_back(game().frameCount());
        note("enter " + other.name());
    }
    /// Runs a copy, so a hook may clear or replace itself.
    void run(const std::function<void(Probe&)>& hook) {
        if (auto f = hook) f(*this);
    }
    void note(const std::string& what) {
        if (journal) journal->push_back((label.empty() ? object().name() : label) + "." + what);
    }
};

struct Engine {
    TempDir dir;
    ScriptRegistry registry;
    MemorySettings settings;
    SimulatedDevice device;
    std::unique_ptr<Game> game;
    std::vector<std::string> journal;

    Engine() {
        registry.add("probe", [this] {
            auto p = std::make_unique<Probe>();
            p->journal = &journal;
            return std::unique_ptr<Behaviour>(std::move(p));
        });
        GameServices s;
        s.registry = &registry;
        s.settings = &settings;
        s.device = &device;
        s.scenesDir = dir.path;
        game = std::make_unique<Game>(s);
        writeScene("empty", json::array());
    }

    std::string scenePath(const std::string& name) const { return (dir.path / (name + ".json")).string(); }
    void writeScene(const std::string& name, const json& objects) {
        writeRaw(name, json{{"scene", name}, {"objects", objects}}.dump(1));
    }
    void writeRaw(const std::string& name, const std::string& text) {
        std::ofstream(scenePath(name)) << text;
    }
    /// Asks for the scene and runs the frame that loads it.
    void load(const std::string& name, double dt = kDt) {
        game->loadScene(name);
        step(1, dt);
        REQUIRE(game->sceneName() == name);
    }
    void loadObjects(const json& objects) {
        writeScene("test", objects);
        load("test");
    }
    void step(int n = 1, double dt = kDt) {
        for (int i = 0; i < n; ++i) game->frame(dt);
    }
    /// Steps until the clock reaches `t` (within rounding).
    void runUntil(double t, double dt = kDt) {
        while (game->time() + 1e-9 < t) game->frame(dt);
    }

    Scene& scene() { REQUIRE(game->scene()); return *game->scene(); }
    GameObject& make(const std::string& name, Vec3 pos = {}, GameObject* parent = nullptr) {
        GameObject& o = scene().create(name, parent);
        o.localPosition = pos;
        return o;
    }
    GameObject& obj(const std::string& name) {
        GameObject* o = game->find(name);
        REQUIRE_MESSAGE(o, "no object " << name);
        return *o;
    }
    Probe& probe(const std::string& name) {
        Probe* p = obj(name).get<Probe>();
        REQUIRE_MESSAGE(p, "no probe on " << name);
        return *p;
    }
    Probe& attachProbe(GameObject& o) {
        auto* p = dynamic_cast<Probe*>(game->attach(o, "probe"));
        REQUIRE(p);
        return *p;
    }

    // The finger, in world units; each call runs one frame.
    void fingerAt(float x, float y) {
        game->input().fingerDown = true;
        game->input().fingerScreen = game->camera().worldToScreen({x, y, 0});
    }
    void press(float x, float y) { fingerAt(x, y); step(); }
    void lift() { game->input().fingerDown = false; step(); }
    void lift(float x, float y) {
        game->input().fingerScreen = game->camera().worldToScreen({x, y, 0});
        lift();
    }

    /// Journal lines equal to `line` (removed behaviours are freed, so count here).
    int noted(const std::string& line) const { return int(std::count(journal.begin(), journal.end(), line)); }

    int warningsWith(const std::string& text) const {
        int n = 0;
        for (auto& w : game->log().warnings()) n += w.find(text) != std::string::npos;
        return n;
    }
};

/// Scene-file object helpers.
inline json sprite(float w, float h, int order) {
    return {{"image", "box"}, {"size", {w, h}}, {"order", order}};
}
inline json probeScript(json fields = json::object()) { return {{"type", "probe"}, {"fields", std::move(fields)}}; }

}  // namespace tb::test
