#include "platform/scene_loader.h"

#include <fstream>
#include <sstream>

#include "platform/behaviour.h"
#include "platform/bounded_input.h"
#include "platform/easing.h"
#include "platform/game.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace tb {

namespace {

using nlohmann::json;

std::string range(double lo, double hi) {
    auto f = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    return f(lo) + ".." + f(hi);
}

struct Ctx {
    const std::string& file;
    std::string object;
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw SceneError(file + ": object \"" + object + "\": field \"" + field + "\": " + what);
    }
};

float num(const Ctx& c, const json& j, const std::string& field, double lo = -kSceneNumberLimit,
          double hi = kSceneNumberLimit) {
    if (!j.is_number()) c.fail(field, "expected a number");
    auto v = finiteWithin(j, kSceneNumberLimit);
    if (!v || *v < lo || *v > hi) c.fail(field, "out of range " + range(lo, hi));
    return float(*v);
}

int integer(const Ctx& c, const json& o, const std::string& key, int def, const std::string& prefix,
            int64_t lo = -int64_t(kSceneNumberLimit), int64_t hi = int64_t(kSceneNumberLimit)) {
    if (!o.contains(key)) return def;
    const json& j = o[key];
    if (!j.is_number_integer()) c.fail(prefix + key, "expected an integer");
    auto v = integerIn(j, lo, hi);
    if (!v) c.fail(prefix + key, "out of range " + range(double(lo), double(hi)));
    return int(*v);
}

Vec3 vec3(const Ctx& c, const json& o, const std::string& key, Vec3 def) {
    if (!o.contains(key)) return def;
    const auto& v = o[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3) c.fail(key, "expected [x, y] or [x, y, z]");
    return {num(c, v[0], key), num(c, v[1], key), v.size() == 3 ? num(c, v[2], key) : def.z};
}

Vec2 vec2(const Ctx& c, const json& o, const std::string& key, Vec2 def) {
    if (!o.contains(key)) return def;
    const auto& v = o[key];
    if (!v.is_array() || v.size() != 2) c.fail(key, "expected [x, y]");
    return {num(c, v[0], key), num(c, v[1], key)};
}

Color color(const Ctx& c, const json& o, const std::string& key, Color def) {
    if (!o.contains(key)) return def;
    const auto& v = o[key];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) c.fail(key, "expected [r, g, b] or [r, g, b, a]");
    return {num(c, v[0], key), num(c, v[1], key), num(c, v[2], key), v.size() == 4 ? num(c, v[3], key) : 1.f};
}

template <class T> T get(const Ctx& c, const json& o, const std::string& key, T def, const std::string& prefix) {
    if (!o.contains(key)) return def;
    try {
        return o[key].get<T>();
    } catch (const std::exception&) {
        c.fail(prefix + key, "wrong type");
    }
}

void checkKeys(const Ctx& c, const json& o, std::initializer_list<const char*> keys, const std::string& prefix) {
    for (auto& [k, _] : o.items()) {
        bool ok = false;
        for (auto* a : keys) ok |= (k == a);
        if (!ok) c.fail(prefix + k, "unknown field");
    }
}

Sprite readSprite(const Ctx& c, const json& j) {
    if (!j.is_object()) c.fail("sprite", "expected an object");
    checkKeys(c, j, {"image", "size", "order", "alpha", "visible", "clip", "tiled", "tile", "frames", "fps",
                     "playing", "animator", "text", "textSize", "textColor", "offset", "pivot"}, "sprite.");
    Sprite s;
    s.resource = get<std::string>(c, j, "image", "", "sprite.");
    s.size = vec2(c, j, "size", {1, 1});
    s.pivot = vec2(c, j, "pivot", {0.5f, 0.5f});
    s.order = integer(c, j, "order", 0, "sprite.");
    s.color.a = j.contains("alpha") ? num(c, j["alpha"], "sprite.alpha") : 1.f;
    s.visible = get<bool>(c, j, "visible", true, "sprite.");
    if (j.contains("clip")) {
        const auto& v = j["clip"];
        if (!v.is_array() || v.size() != 4) c.fail("sprite.clip", "expected [x, y, w, h]");
        s.clip = Rect{num(c, v[0], "sprite.clip"), num(c, v[1], "sprite.clip"), num(c, v[2], "sprite.clip"),
                      num(c, v[3], "sprite.clip")};
    }
    s.tiled = get<bool>(c, j, "tiled", false, "sprite.");
    s.tile = vec2(c, j, "tile", {1, 1});
    s.textureOffset = vec2(c, j, "offset", {0, 0});
    s.frames = get<std::vector<std::string>>(c, j, "frames", {}, "sprite.");
    s.fps = j.contains("fps") ? num(c, j["fps"], "sprite.fps", 0, 1000) : 10.f;
    s.playing = get<bool>(c, j, "playing", false, "sprite.");
    s.animator = get<bool>(c, j, "animator", true, "sprite.");
    s.text = get<std::string>(c, j, "text", "", "sprite.");
    s.textSize = j.contains("textSize") ? num(c, j["textSize"], "sprite.textSize") : 0.5f;
    s.textColor = color(c, j, "textColor", s.textColor);
    if (s.resource.empty() && s.text.empty() && s.frames.empty()) c.fail("sprite.image", "a sprite needs an image, frames or text");
    return s;
}

ParticleEmitter readParticles(const Ctx& c, const json& j) {
    if (!j.is_object()) c.fail("particles", "expected an object");
    checkKeys(c, j, {"images", "colors", "rate", "burst", "duration", "loop", "lifetime", "lifetimeSpread", "speed",
                     "speedSpread", "angle", "spread", "gravity", "box", "size", "sizeSpread", "spin", "fade",
                     "order", "playOnAwake"}, "particles.");
    ParticleEmitter e;
    auto& k = e.config;
    k.resources = get<std::vector<std::string>>(c, j, "images", k.resources, "particles.");
    if (j.contains("colors")) {
        if (!j["colors"].is_array()) c.fail("particles.colors", "expected a list of colours");
        k.colors.clear();
        for (auto& col : j["colors"]) {
            json w{{"c", col}};
            k.colors.push_back(color(c, w, "c", {}));
        }
    }
    auto f = [&](const char* key, float def) { return j.contains(key) ? num(c, j[key], std::string("particles.") + key) : def; };
    // Bounded: every particle costs a little each frame, and the live count is capped anyway.
    k.rate = j.contains("rate") ? num(c, j["rate"], "particles.rate", 0, ParticleEmitter::kMaxRate) : k.rate;
    k.burst = integer(c, j, "burst", k.burst, "particles.", 0, ParticleEmitter::kMaxLive);
    k.duration = f("duration", k.duration);
    k.loop = get<bool>(c, j, "loop", k.loop, "particles.");
    k.lifetime = f("lifetime", k.lifetime);
    k.lifetimeSpread = f("lifetimeSpread", k.lifetimeSpread);
    k.speed = f("speed", k.speed);
    k.speedSpread = f("speedSpread", k.speedSpread);
    k.angle = f("angle", k.angle);
    k.spread = f("spread", k.spread);
    k.gravity = vec2(c, j, "gravity", k.gravity);
    k.box = vec2(c, j, "box", k.box);
    k.size = f("size", k.size);
    k.sizeSpread = f("sizeSpread", k.sizeSpread);
    k.spin = f("spin", k.spin);
    k.fade = get<bool>(c, j, "fade", k.fade, "particles.");
    k.order = integer(c, j, "order", k.order, "particles.");
    e.playOnAwake = get<bool>(c, j, "playOnAwake", false, "particles.");
    return e;
}

struct PendingScript {
    Behaviour* b;
    std::string object;
};

void buildObject(Game& g, Scene& scene, const json& j, GameObject* parent, const std::string& file,
                 std::vector<PendingScript>& scripts, std::vector<std::pair<GameObject*, std::string>>& buttons) {
    // The name is read with care: this must not throw before the checks below can report.
    Ctx c{file, j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?"};
    if (!j.is_object()) c.fail("objects", "expected an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        c.fail("name", "every object needs a non-empty name");
    checkKeys(c, j, {"name", "tag", "active", "pos", "rot", "scale", "sprite", "volume", "button", "audio",
                     "particles", "scripts", "children", "note"}, "");
    GameObject& o = scene.create(j["name"].get<std::string>(), parent);
    o.tag = get<std::string>(c, j, "tag", "Untagged", "");
    o.setActive(get<bool>(c, j, "active", true, ""));
    o.localPosition = vec3(c, j, "pos", {});
    o.localRotation = vec3(c, j, "rot", {});
    o.localScale = vec3(c, j, "scale", {1, 1, 1});
    if (j.contains("sprite")) o.sprite = readSprite(c, j["sprite"]);
    if (j.contains("volume")) {
        const auto& v = j["volume"];
        if (!v.is_object()) c.fail("volume", "expected an object");
        checkKeys(c, v, {"size", "offset", "enabled"}, "volume.");
        o.volume = Volume{vec2(c, v, "size", o.sprite ? o.sprite->size : Vec2{1, 1}), vec2(c, v, "offset", {}),
                          get<bool>(c, v, "enabled", true, "volume.")};
    }
    if (j.contains("button")) {
        const auto& b = j["button"];
        if (!b.is_object()) c.fail("button", "expected an object");
        checkKeys(c, b, {"target", "script", "op", "arg", "enabled"}, "button.");
        Button btn;
        btn.targetObject = get<std::string>(c, b, "target", "", "button.");
        btn.script = get<std::string>(c, b, "script", "", "button.");
        btn.op = get<std::string>(c, b, "op", "", "button.");
        if (btn.script.empty()) c.fail("button.script", "a button needs the script it calls");
        if (btn.op.empty()) c.fail("button.op", "a button needs the operation it calls");
        if (b.contains("arg")) btn.arg = integer(c, b, "arg", 0, "button.");
        btn.enabled = get<bool>(c, b, "enabled", true, "button.");
        o.button = btn;
        buttons.emplace_back(&o, c.object);
    }
    if (j.contains("audio")) {
        const auto& a = j["audio"];
        if (!a.is_object()) c.fail("audio", "expected an object");
        checkKeys(c, a, {"clip", "loop", "playOnAwake", "volume"}, "audio.");
        AudioSource s;
        s.clip = get<std::string>(c, a, "clip", "", "audio.");
        s.loop = get<bool>(c, a, "loop", false, "audio.");
        s.playOnAwake = get<bool>(c, a, "playOnAwake", false, "audio.");
        s.volume = a.contains("volume") ? num(c, a["volume"], "audio.volume") : 1.f;
        o.audio = s;
    }
    if (j.contains("particles")) o.particles = readParticles(c, j["particles"]);
    if (j.contains("scripts")) {
        if (!j["scripts"].is_array()) c.fail("scripts", "expected a list");
        for (auto& sj : j["scripts"]) {
            if (!sj.is_object() || !sj.contains("type") || !sj["type"].is_string()) c.fail("scripts", "each script needs a \"type\"");
            checkKeys(c, sj, {"type", "enabled", "fields"}, "scripts.");
            std::string type = sj["type"];
            auto b = g.registry().make(type);
            if (!b) c.fail("scripts.type", "unknown script \"" + type + "\"");
            b->enabled = get<bool>(c, sj, "enabled", true, "scripts.");
            if (sj.contains("fields")) {
                if (!sj["fields"].is_object()) c.fail("scripts.fields", "expected an object");
                b->setFieldsJson(sj["fields"]);
            } else {
                b->setFieldsJson(json::object());
            }
            Behaviour& nb = o.addBehaviour(std::move(b));
            scripts.push_back({&nb, c.object});
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) c.fail("children", "expected a list");
        for (auto& cj : j["children"]) buildObject(g, scene, cj, &o, file, scripts, buttons);
    }
}

}  // namespace

json SceneLoader::read(const std::string& file) {
    std::string text, why;
    ReadResult r = readBoundedFile(file, kMaxSceneBytes, text, &why);
    if (r != ReadResult::Ok) throw SceneError(file + ": the file " + describe(r, kMaxSceneBytes) + (why.empty() ? "" : ": " + why));
    return parse(text, file);
}

json SceneLoader::parse(const std::string& text, const std::string& file) {
    if (jsonDepth(text) > kMaxSceneDepth)
        throw SceneError(file + ": nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax, and numbers too large for a double (1e400)
        throw SceneError(file + ": not valid JSON: " + e.what());
    }
}

void SceneLoader::build(Game& g, Scene& scene, const json& data, const std::string& file) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        throw SceneError(file + ": expected {\"scene\": name, \"objects\": [...]}");
    std::vector<PendingScript> scripts;
    std::vector<std::pair<GameObject*, std::string>> buttons;
    for (auto& oj : data["objects"]) buildObject(g, scene, oj, nullptr, file, scripts, buttons);
    for (auto& p : scripts) {
        try {
            g.configureBehaviour(*p.b);
        } catch (const FieldError& e) {
            throw SceneError(file + ": object \"" + p.object + "\": script " + std::string(p.b->typeName()) + ": " + e.what());
        }
    }
    for (auto& [o, name] : buttons) {
        Ctx c{file, name};
        const Button& b = *o->button;
        GameObject* target = b.targetObject.empty() ? o : scene.find(b.targetObject);
        if (!target) c.fail("button.target", "no object named \"" + b.targetObject + "\"");
        Behaviour* s = target->script(b.script);
        if (!s) c.fail("button.script", "\"" + target->name() + "\" has no script " + b.script);
        if (!s->hasOp(b.op)) c.fail("button.op", b.script + " has no operation " + b.op);
        if (s->opTakesInt(b.op) != b.arg.has_value())
            c.fail("button.arg", b.op + (b.arg ? " takes no argument" : " needs an integer argument"));
    }
}

}  // namespace tb
