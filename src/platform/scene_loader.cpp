#include "platform/scene_loader.h"

#include <fstream>
#include <sstream>

#include "platform/behaviour.h"
#include "platform/bounded_input.h"
#include "platform/easing.h"
#include "platform/game.h"
#include "platform/json_reader.h"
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

// Keys are looked up once each, as string views: a scene has thousands of fields, and field
// names for messages ("sprite." + "order") are put together only when one is wrong.
const json* at(const json& o, std::string_view key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

std::string fieldName(std::string_view prefix, std::string_view key) {
    std::string n(prefix);
    n += key;
    return n;
}

float num(const Ctx& c, const json& j, std::string_view prefix, std::string_view key, double lo = -kSceneNumberLimit,
          double hi = kSceneNumberLimit) {
    if (!j.is_number()) c.fail(fieldName(prefix, key), "expected a number");
    auto v = finiteWithin(j, kSceneNumberLimit);
    if (!v || *v < lo || *v > hi) c.fail(fieldName(prefix, key), "out of range " + range(lo, hi));
    return float(*v);
}

float numOr(const Ctx& c, const json& o, std::string_view key, float def, std::string_view prefix,
            double lo = -kSceneNumberLimit, double hi = kSceneNumberLimit) {
    const json* j = at(o, key);
    return j ? num(c, *j, prefix, key, lo, hi) : def;
}

int integer(const Ctx& c, const json& o, std::string_view key, int def, std::string_view prefix,
            int64_t lo = -int64_t(kSceneNumberLimit), int64_t hi = int64_t(kSceneNumberLimit)) {
    const json* j = at(o, key);
    if (!j) return def;
    if (!j->is_number_integer()) c.fail(fieldName(prefix, key), "expected an integer");
    auto v = integerIn(*j, lo, hi);
    if (!v) c.fail(fieldName(prefix, key), "out of range " + range(double(lo), double(hi)));
    return int(*v);
}

// Vectors and colours name only their own key in messages, also inside a part.
Vec3 vec3(const Ctx& c, const json& o, std::string_view key, Vec3 def) {
    const json* p = at(o, key);
    if (!p) return def;
    const auto& v = *p;
    if (!v.is_array() || v.size() < 2 || v.size() > 3) c.fail(std::string(key), "expected [x, y] or [x, y, z]");
    return {num(c, v[0], {}, key), num(c, v[1], {}, key), v.size() == 3 ? num(c, v[2], {}, key) : def.z};
}

Vec2 vec2(const Ctx& c, const json& o, std::string_view key, Vec2 def) {
    const json* p = at(o, key);
    if (!p) return def;
    const auto& v = *p;
    if (!v.is_array() || v.size() != 2) c.fail(std::string(key), "expected [x, y]");
    return {num(c, v[0], {}, key), num(c, v[1], {}, key)};
}

Color colorValue(const Ctx& c, const json& v, std::string_view key) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) c.fail(std::string(key), "expected [r, g, b] or [r, g, b, a]");
    return {num(c, v[0], {}, key), num(c, v[1], {}, key), num(c, v[2], {}, key),
            v.size() == 4 ? num(c, v[3], {}, key) : 1.f};
}

Color color(const Ctx& c, const json& o, std::string_view key, Color def) {
    const json* p = at(o, key);
    return p ? colorValue(c, *p, key) : def;
}

template <class T> T get(const Ctx& c, const json& o, std::string_view key, T def, std::string_view prefix) {
    const json* j = at(o, key);
    if (!j) return def;
    try {
        return j->get<T>();
    } catch (const std::exception&) {
        c.fail(fieldName(prefix, key), "wrong type");
    }
}

void checkKeys(const Ctx& c, const json& o, std::initializer_list<std::string_view> keys, std::string_view prefix) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& k = it.key();
        bool ok = false;
        for (std::string_view a : keys) ok |= (k == a);
        if (!ok) c.fail(fieldName(prefix, k), "unknown field");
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
    s.color.a = numOr(c, j, "alpha", 1.f, "sprite.");
    s.visible = get<bool>(c, j, "visible", true, "sprite.");
    if (const json* clip = at(j, "clip")) {
        const auto& v = *clip;
        if (!v.is_array() || v.size() != 4) c.fail("sprite.clip", "expected [x, y, w, h]");
        s.clip = Rect{num(c, v[0], "sprite.", "clip"), num(c, v[1], "sprite.", "clip"), num(c, v[2], "sprite.", "clip"),
                      num(c, v[3], "sprite.", "clip")};
    }
    s.tiled = get<bool>(c, j, "tiled", false, "sprite.");
    s.tile = vec2(c, j, "tile", {1, 1});
    s.textureOffset = vec2(c, j, "offset", {0, 0});
    s.frames = get<std::vector<std::string>>(c, j, "frames", {}, "sprite.");
    s.fps = numOr(c, j, "fps", 10.f, "sprite.", 0, 1000);
    s.playing = get<bool>(c, j, "playing", false, "sprite.");
    s.animator = get<bool>(c, j, "animator", true, "sprite.");
    s.text = get<std::string>(c, j, "text", "", "sprite.");
    s.textSize = numOr(c, j, "textSize", 0.5f, "sprite.");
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
    if (const json* colors = at(j, "colors")) {
        if (!colors->is_array()) c.fail("particles.colors", "expected a list of colours");
        k.colors.clear();
        for (auto& col : *colors) k.colors.push_back(colorValue(c, col, "c"));
    }
    auto f = [&](std::string_view key, float def) { return numOr(c, j, key, def, "particles."); };
    // Bounded: every particle costs a little each frame, and the live count is capped anyway.
    k.rate = numOr(c, j, "rate", k.rate, "particles.", 0, ParticleEmitter::kMaxRate);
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
    e.reservePeak();
    return e;
}

struct PendingScript {
    Behaviour* b;
    std::string object;
};

void buildObject(Game& g, Scene& scene, const json& j, GameObject* parent, const std::string& file,
                 std::vector<PendingScript>& scripts, std::vector<std::pair<GameObject*, std::string>>& buttons) {
    // The name is read with care: this must not throw before the checks below can report.
    const json* nameField = j.is_object() ? at(j, "name") : nullptr;
    if (nameField && !nameField->is_string()) nameField = nullptr;
    Ctx c{file, nameField ? nameField->get_ref<const std::string&>() : "?"};
    if (!j.is_object()) c.fail("objects", "expected an object");
    if (!nameField || nameField->get_ref<const std::string&>().empty()) c.fail("name", "every object needs a non-empty name");
    checkKeys(c, j, {"name", "tag", "active", "pos", "rot", "scale", "sprite", "volume", "button", "audio",
                     "particles", "scripts", "children", "note"}, "");
    GameObject& o = scene.create(c.object, parent);
    o.tag = get<std::string>(c, j, "tag", "Untagged", "");
    o.setActive(get<bool>(c, j, "active", true, ""));
    o.localPosition = vec3(c, j, "pos", {});
    o.localRotation = vec3(c, j, "rot", {});
    o.localScale = vec3(c, j, "scale", {1, 1, 1});
    if (const json* sp = at(j, "sprite")) o.sprite = readSprite(c, *sp);
    if (const json* vol = at(j, "volume")) {
        const auto& v = *vol;
        if (!v.is_object()) c.fail("volume", "expected an object");
        checkKeys(c, v, {"size", "offset", "enabled"}, "volume.");
        o.volume = Volume{vec2(c, v, "size", o.sprite ? o.sprite->size : Vec2{1, 1}), vec2(c, v, "offset", {}),
                          get<bool>(c, v, "enabled", true, "volume.")};
    }
    if (const json* bt = at(j, "button")) {
        const auto& b = *bt;
        if (!b.is_object()) c.fail("button", "expected an object");
        checkKeys(c, b, {"target", "script", "op", "arg", "enabled"}, "button.");
        Button btn;
        btn.targetObject = get<std::string>(c, b, "target", "", "button.");
        btn.script = get<std::string>(c, b, "script", "", "button.");
        btn.op = get<std::string>(c, b, "op", "", "button.");
        if (btn.script.empty()) c.fail("button.script", "a button needs the script it calls");
        if (btn.op.empty()) c.fail("button.op", "a button needs the operation it calls");
        if (at(b, "arg")) btn.arg = integer(c, b, "arg", 0, "button.");
        btn.enabled = get<bool>(c, b, "enabled", true, "button.");
        o.button = btn;
        buttons.emplace_back(&o, c.object);
    }
    if (const json* au = at(j, "audio")) {
        const auto& a = *au;
        if (!a.is_object()) c.fail("audio", "expected an object");
        checkKeys(c, a, {"clip", "loop", "playOnAwake", "volume"}, "audio.");
        AudioSource s;
        s.clip = get<std::string>(c, a, "clip", "", "audio.");
        s.loop = get<bool>(c, a, "loop", false, "audio.");
        s.playOnAwake = get<bool>(c, a, "playOnAwake", false, "audio.");
        s.volume = numOr(c, a, "volume", 1.f, "audio.");
        o.audio = s;
    }
    if (const json* pj = at(j, "particles")) o.particles = readParticles(c, *pj);
    if (const json* scripts_ = at(j, "scripts")) {
        if (!scripts_->is_array()) c.fail("scripts", "expected a list");
        for (auto& sj : *scripts_) {
            const json* typeField = sj.is_object() ? at(sj, "type") : nullptr;
            if (!typeField || !typeField->is_string()) c.fail("scripts", "each script needs a \"type\"");
            checkKeys(c, sj, {"type", "enabled", "fields"}, "scripts.");
            const std::string& type = typeField->get_ref<const std::string&>();
            auto b = g.registry().make(type);
            if (!b) c.fail("scripts.type", "unknown script \"" + type + "\"");
            b->enabled = get<bool>(c, sj, "enabled", true, "scripts.");
            if (const json* fields = at(sj, "fields")) {
                if (!fields->is_object()) c.fail("scripts.fields", "expected an object");
                b->setFieldsJson(*fields);
            } else {
                b->setFieldsJson(json::object());
            }
            Behaviour& nb = o.addBehaviour(std::move(b));
            scripts.push_back({&nb, c.object});
        }
    }
    if (const json* children = at(j, "children")) {
        if (!children->is_array()) c.fail("children", "expected a list");
        for (auto& cj : *children) buildObject(g, scene, cj, &o, file, scripts, buttons);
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
    json fast;
    if (readJson(text, fast, kMaxSceneDepth)) return fast;
    // What the fast reader leaves (bad syntax above all, deep nesting) nlohmann parses or names.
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
