/*
 * Turns scene text into a document, and a document into live objects of a Scene. Reading tries the
 * fast reader first and falls back on nlohmann, whose result is copied into the same kind of
 * document. Building takes three passes: the whole object tree, then the configuring of its
 * scripts, then the check of its buttons, so the last two can refer to objects anywhere in the
 * file. Helpers throw at the first wrong field, and the public calls turn that into an `Error`. A
 * build that fails does not take back the objects it has already created.
 */
#include "platform/scene_loader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/behaviour.h"
#include "platform/bounded_input.h"
#include "platform/easing.h"
#include "platform/json_document.h"
#include "platform/scene_document.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace tb {

namespace {

// Carries a message out of the depths of the reader and the builder to their boundary, where
// it becomes the call's `Error`; it never leaves this file.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using nlohmann::json;
using Value = rapidjson::Value;

// Writes the limits for messages without trailing zeros: 0.5 prints as "0.500000" and becomes
// "0.5", 1000 becomes "1000." and then "1000". The point stops the trimming, so the zeros of 1000
// itself stay.
std::string range(double lo, double hi) {
    auto f = [](double v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    return f(lo) + ".." + f(hi);
}

// Says where a message comes from. `file` is a reference, so the string must outlive the Ctx.
// `fail` never returns, which is why callers use a pointer or optional right after testing it with
// `fail`.
struct Ctx {
    const std::string& file;
    std::string object;
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw SceneError(file + ": object \"" + object + "\": field \"" + field + "\": " + what);
    }
};

// Keys are looked up once each, as string views: a scene has thousands of fields, and field
// names for messages ("sprite." + "order") are put together only when one is wrong. The scan
// runs from the end, so of two equal keys the later counts, as in nlohmann's document.
std::string_view text(const Value& v) { return {v.GetString(), v.GetStringLength()}; }

// `o` must be an object, as RapidJSON's member calls require, so callers test IsObject first. The
// pointer returned points into the document, and null means the key is absent; a key holding JSON
// null is still found.
const Value* at(const Value& o, std::string_view key) {
    for (auto m = o.MemberEnd(); m != o.MemberBegin();) {
        --m;
        if (text(m->name) == key) return &m->value;
    }
    return nullptr;
}

// Goes by how the number is written: 3 passes, while 3.0 is held as a double and is refused.
bool isInteger(const Value& v) { return v.IsInt64() || v.IsUint64(); }

// As integerIn and finiteWithin do for nlohmann's numbers.
std::optional<int64_t> integerIn(const Value& v, int64_t lo, int64_t hi) {
    // Covers positive numbers too, up to the largest int64; only larger ones go on to the unsigned
    // branch.
    if (v.IsInt64()) {
        const int64_t i = v.GetInt64();
        return i < lo || i > hi ? std::nullopt : std::optional<int64_t>(i);
    }
    // The test for a negative `hi` must come before the cast: -1 would turn into the largest
    // uint64 and let each of these values through.
    if (!v.IsUint64() || hi < 0 || v.GetUint64() > uint64_t(hi)) return std::nullopt;
    return int64_t(v.GetUint64()) >= lo ? std::optional<int64_t>(int64_t(v.GetUint64())) : std::nullopt;
}

std::optional<double> finiteWithin(const Value& v, double limit) {
    if (!v.IsNumber()) return std::nullopt;
    const double d = v.GetDouble();
    // The isfinite test is needed for NaN, which compares false with the limit and would otherwise
    // pass.
    if (!std::isfinite(d) || std::fabs(d) > limit) return std::nullopt;
    return d;
}

std::string fieldName(std::string_view prefix, std::string_view key) {
    std::string n(prefix);
    n += key;
    return n;
}

// Checks the value as a double and narrows it to float only afterwards, so the bounds apply to the
// number as written. A wrong type and a wrong range give different messages.
float num(const Ctx& c, const Value& j, std::string_view prefix, std::string_view key, double lo = -kSceneNumberLimit,
          double hi = kSceneNumberLimit) {
    if (!j.IsNumber()) c.fail(fieldName(prefix, key), "expected a number");
    auto v = finiteWithin(j, kSceneNumberLimit);
    if (!v || *v < lo || *v > hi) c.fail(fieldName(prefix, key), "out of range " + range(lo, hi));
    return float(*v);
}

float numOr(const Ctx& c, const Value& o, std::string_view key, float def, std::string_view prefix,
            double lo = -kSceneNumberLimit, double hi = kSceneNumberLimit) {
    const Value* j = at(o, key);
    // The default is returned unchecked; `lo` and `hi` apply only to a value present in the file.
    return j ? num(c, *j, prefix, key, lo, hi) : def;
}

int integer(const Ctx& c, const Value& o, std::string_view key, int def, std::string_view prefix,
            int64_t lo = -int64_t(kSceneNumberLimit), int64_t hi = int64_t(kSceneNumberLimit)) {
    const Value* j = at(o, key);
    if (!j) return def;
    if (!isInteger(*j)) c.fail(fieldName(prefix, key), "expected an integer");
    auto v = integerIn(*j, lo, hi);
    if (!v) c.fail(fieldName(prefix, key), "out of range " + range(double(lo), double(hi)));
    // The narrowing relies on the bounds checked above, so a caller that passes its own `lo` and
    // `hi` must keep them within int.
    return int(*v);
}

// Vectors and colours name only their own key in messages, also inside a part.
Vec3 vec3(const Ctx& c, const Value& o, std::string_view key, Vec3 def) {
    const Value* p = at(o, key);
    if (!p) return def;
    const auto& v = *p;
    if (!v.IsArray() || v.Size() < 2 || v.Size() > 3) c.fail(std::string(key), "expected [x, y] or [x, y, z]");
    // With two numbers z comes from the default: [2, 3] gives z = 1 for a scale but z = 0 for a
    // position.
    return {num(c, v[0], {}, key), num(c, v[1], {}, key), v.Size() == 3 ? num(c, v[2], {}, key) : def.z};
}

Vec2 vec2(const Ctx& c, const Value& o, std::string_view key, Vec2 def) {
    const Value* p = at(o, key);
    if (!p) return def;
    const auto& v = *p;
    if (!v.IsArray() || v.Size() != 2) c.fail(std::string(key), "expected [x, y]");
    return {num(c, v[0], {}, key), num(c, v[1], {}, key)};
}

// Components are held only to the general number limit, not to 0..1. Three numbers give an opaque
// colour, with alpha 1.
Color colorValue(const Ctx& c, const Value& v, std::string_view key) {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) c.fail(std::string(key), "expected [r, g, b] or [r, g, b, a]");
    return {num(c, v[0], {}, key), num(c, v[1], {}, key), num(c, v[2], {}, key),
            v.Size() == 4 ? num(c, v[3], {}, key) : 1.f};
}

Color color(const Ctx& c, const Value& o, std::string_view key, Color def) {
    const Value* p = at(o, key);
    return p ? colorValue(c, *p, key) : def;
}

// Values as nlohmann's get<T> takes them: the type must be right, or it is "wrong type".
std::optional<bool> as(const Value& j, bool*) { return j.IsBool() ? std::optional<bool>(j.GetBool()) : std::nullopt; }
std::optional<std::string> as(const Value& j, std::string*) {
    return j.IsString() ? std::optional<std::string>(std::string(text(j))) : std::nullopt;
}
// One entry that is not a string refuses the whole list; nothing is skipped or converted.
std::optional<std::vector<std::string>> as(const Value& j, std::vector<std::string>*) {
    if (!j.IsArray()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(j.Size());
    for (const auto& e : j.GetArray()) {
        if (!e.IsString()) return std::nullopt;
        out.emplace_back(text(e));
    }
    return out;
}

// The null pointer passed to `as` carries no data: its type alone picks the overload, so reading a
// new kind of field takes one more `as`. An absent key gives the default, but a key set to null is
// a "wrong type".
template <class T> T get(const Ctx& c, const Value& o, std::string_view key, T def, std::string_view prefix) {
    const Value* j = at(o, key);
    if (!j) return def;
    auto v = as(*j, static_cast<T*>(nullptr));
    if (!v) c.fail(fieldName(prefix, key), "wrong type");
    return std::move(*v);
}

// The first unknown key in sorted order is the one named, as a walk of nlohmann's (sorted)
// object named it.
void checkKeys(const Ctx& c, const Value& o, std::initializer_list<std::string_view> keys, std::string_view prefix) {
    // With "zoom" and "colour" both unknown, "colour" is named whichever comes first in the file,
    // so the message does not depend on field order. The view points into the document and needs
    // no copy until the message is made.
    std::optional<std::string_view> unknown;
    for (auto m = o.MemberBegin(); m != o.MemberEnd(); ++m) {
        const std::string_view k = text(m->name);
        bool ok = false;
        for (std::string_view a : keys)
            if (k == a) { ok = true; break; }
        if (!ok && (!unknown || k < *unknown)) unknown = k;
    }
    if (unknown) c.fail(fieldName(prefix, *unknown), "unknown field");
}

// Keys are checked before values are read; otherwise a misspelt optional field would quietly leave
// its default in place.
Sprite readSprite(const Ctx& c, const Value& j) {
    if (!j.IsObject()) c.fail("sprite", "expected an object");
    checkKeys(c, j, {"image", "size", "order", "alpha", "visible", "clip", "tiled", "tile", "frames", "fps",
                     "playing", "animator", "text", "textSize", "textColor", "textBox", "offset", "pivot"}, "sprite.");
    Sprite s;
    s.resource = get<std::string>(c, j, "image", "", "sprite.");
    s.size = vec2(c, j, "size", {1, 1});
    s.pivot = vec2(c, j, "pivot", {0.5f, 0.5f});
    s.order = integer(c, j, "order", 0, "sprite.");
    // Only the alpha of the colour can be set from a scene; the other components keep what Sprite
    // gives them.
    s.color.a = numOr(c, j, "alpha", 1.f, "sprite.");
    s.visible = get<bool>(c, j, "visible", true, "sprite.");
    if (const Value* clip = at(j, "clip")) {
        const auto& v = *clip;
        if (!v.IsArray() || v.Size() != 4) c.fail("sprite.clip", "expected [x, y, w, h]");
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
    s.textBox = vec2(c, j, "textBox", {0, 0});
    // Tested after the three fields are read, since one of them is enough: a sprite with only text
    // or only frames is valid without an image.
    if (s.resource.empty() && s.text.empty() && s.frames.empty()) c.fail("sprite.image", "a sprite needs an image, frames or text");
    return s;
}

// Most defaults are taken from the emitter's own config, not written here, so changing them there
// changes scenes that leave the field out.
ParticleEmitter readParticles(const Ctx& c, const Value& j) {
    if (!j.IsObject()) c.fail("particles", "expected an object");
    checkKeys(c, j, {"images", "colors", "rate", "burst", "duration", "loop", "lifetime", "lifetimeSpread", "speed",
                     "speedSpread", "angle", "spread", "gravity", "box", "size", "sizeSpread", "spin", "fade",
                     "order", "playOnAwake"}, "particles.");
    ParticleEmitter e;
    auto& k = e.config;
    k.resources = get<std::vector<std::string>>(c, j, "images", k.resources, "particles.");
    if (const Value* colors = at(j, "colors")) {
        if (!colors->IsArray()) c.fail("particles.colors", "expected a list of colours");
        // A list in the file replaces the default colours instead of adding to them, so an empty
        // list leaves none.
        k.colors.clear();
        for (const auto& col : colors->GetArray()) k.colors.push_back(colorValue(c, col, "c"));
    }
    // These fields get only the general number limit, so negative values pass here; a field that
    // needs tighter bounds must call numOr itself, as `rate` does.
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

// A script waiting for the second pass. The object owns the behaviour, so the pointer holds while
// the object lives; the name is kept for messages.
struct PendingScript {
    Behaviour* b;
    std::string object;
};

// Creates one object and then its children, depth-first in file order. That order becomes the
// scene's creation order, which decides which of several objects with the same name a lookup
// finds. Scripts and buttons are only collected here, because what they refer to may come later in
// the file. The recursion goes as deep as the document, which parsing has already limited.
void buildObject(ScriptRegistry& registry, Scene& scene, const Value& j, GameObject* parent, const std::string& file,
                 std::vector<PendingScript>& scripts, std::vector<std::pair<GameObject*, std::string>>& buttons) {
    // The name is read with care: this must not throw before the checks below can report.
    const Value* nameField = j.IsObject() ? at(j, "name") : nullptr;
    if (nameField && !nameField->IsString()) nameField = nullptr;
    // Until a usable name is known, messages call the object "?".
    Ctx c{file, nameField ? std::string(text(*nameField)) : "?"};
    if (!j.IsObject()) c.fail("objects", "expected an object");
    if (!nameField || nameField->GetStringLength() == 0) c.fail("name", "every object needs a non-empty name");
    checkKeys(c, j, {"name", "tag", "active", "pos", "rot", "scale", "sprite", "volume", "button", "audio",
                     "particles", "scripts", "children", "note"}, "");
    // The object joins the scene before its fields are read, so an error further down leaves it
    // there half filled.
    GameObject& o = scene.create(c.object, parent);
    o.tag = get<std::string>(c, j, "tag", "Untagged", "");
    o.setActive(get<bool>(c, j, "active", true, ""));
    o.localPosition = vec3(c, j, "pos", {});
    o.localRotation = vec3(c, j, "rot", {});
    o.localScale = vec3(c, j, "scale", {1, 1, 1});
    if (const Value* sp = at(j, "sprite")) o.sprite = readSprite(c, *sp);
    if (const Value* vol = at(j, "volume")) {
        const auto& v = *vol;
        if (!v.IsObject()) c.fail("volume", "expected an object");
        checkKeys(c, v, {"size", "offset", "enabled"}, "volume.");
        // The sprite has to be read before this, as its size is the default: a sprite of 2 by 3
        // with an empty volume gives a volume of 2 by 3, and without a sprite it is 1 by 1.
        o.volume = Volume{vec2(c, v, "size", o.sprite ? o.sprite->size : Vec2{1, 1}), vec2(c, v, "offset", {}),
                          get<bool>(c, v, "enabled", true, "volume.")};
    }
    if (const Value* bt = at(j, "button")) {
        const auto& b = *bt;
        if (!b.IsObject()) c.fail("button", "expected an object");
        checkKeys(c, b, {"target", "script", "op", "arg", "enabled"}, "button.");
        Button btn;
        btn.targetObject = get<std::string>(c, b, "target", "", "button.");
        btn.script = get<std::string>(c, b, "script", "", "button.");
        btn.op = get<std::string>(c, b, "op", "", "button.");
        if (btn.script.empty()) c.fail("button.script", "a button needs the script it calls");
        if (btn.op.empty()) c.fail("button.op", "a button needs the operation it calls");
        // Left unset when absent, not set to 0: the button check at the end tells "no argument"
        // from an argument of 0.
        if (at(b, "arg")) btn.arg = integer(c, b, "arg", 0, "button.");
        btn.enabled = get<bool>(c, b, "enabled", true, "button.");
        o.button = btn;
        // The pointer stays good while later objects are created, since the scene's slots hold
        // objects by pointer and their growth does not move them.
        buttons.emplace_back(&o, c.object);
    }
    if (const Value* au = at(j, "audio")) {
        const auto& a = *au;
        if (!a.IsObject()) c.fail("audio", "expected an object");
        checkKeys(c, a, {"clip", "loop", "playOnAwake", "volume"}, "audio.");
        AudioSource s;
        s.clip = get<std::string>(c, a, "clip", "", "audio.");
        s.loop = get<bool>(c, a, "loop", false, "audio.");
        s.playOnAwake = get<bool>(c, a, "playOnAwake", false, "audio.");
        s.volume = numOr(c, a, "volume", 1.f, "audio.");
        o.audio = s;
    }
    if (const Value* pj = at(j, "particles")) o.particles = readParticles(c, *pj);
    if (const Value* scripts_ = at(j, "scripts")) {
        if (!scripts_->IsArray()) c.fail("scripts", "expected a list");
        for (const auto& sj : scripts_->GetArray()) {
            const Value* typeField = sj.IsObject() ? at(sj, "type") : nullptr;
            if (!typeField || !typeField->IsString()) c.fail("scripts", "each script needs a \"type\"");
            checkKeys(c, sj, {"type", "enabled", "fields"}, "scripts.");
            const std::string type(text(*typeField));
            auto b = registry.make(type);
            if (!b) c.fail("scripts.type", "unknown script \"" + type + "\"");
            b->enabled = get<bool>(c, sj, "enabled", true, "scripts.");
            if (const Value* fields = at(sj, "fields")) {
                if (!fields->IsObject()) c.fail("scripts.fields", "expected an object");
                b->setFieldsJson(toJson(*fields));
            } else {
                // A script without fields gets an empty object, so the configure pass finds an
                // object in either case.
                b->setFieldsJson(json::object());
            }
            // Ownership passes to the object here and `b` is empty afterwards, so the pending
            // entry must use the reference that comes back.
            Behaviour& nb = o.addBehaviour(std::move(b));
            scripts.push_back({&nb, c.object});
        }
    }
    if (const Value* children = at(j, "children")) {
        if (!children->IsArray()) c.fail("children", "expected a list");
        for (const auto& cj : children->GetArray()) buildObject(registry, scene, cj, &o, file, scripts, buttons);
    }
}

// Gives the whole text or throws; the message holds the file, the kind of failure and, when there
// is one, the detail.
std::string readText(const std::string& file) {
    std::string text, why;
    ReadResult r = readBoundedFile(file, kMaxSceneBytes, text, &why);
    if (r != ReadResult::Ok) throw SceneError(file + ": the file " + describe(r, kMaxSceneBytes) + (why.empty() ? "" : ": " + why));
    return text;
}

// What the fast reader leaves (bad syntax above all, deep nesting) nlohmann parses or names.
json parseSlowly(const std::string& text, const std::string& file) {
    // Measured on the raw text before parsing, so text that is too deep gets this message and
    // never reaches nlohmann's parser.
    if (jsonDepth(text) > kMaxSceneDepth)
        throw SceneError(file + ": nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax, and numbers too large for a double (1e400)
        throw SceneError(file + ": not valid JSON: " + e.what());
    }
}

void buildFrom(ScriptRegistry& registry, const SceneLoader::Configure& configure, Scene& scene, const Value& data,
               const std::string& file) {
    const Value* objects = data.IsObject() ? at(data, "objects") : nullptr;
    if (!objects || !objects->IsArray()) throw SceneError(file + ": expected {\"scene\": name, \"objects\": [...]}");
    std::vector<PendingScript> scripts;
    std::vector<std::pair<GameObject*, std::string>> buttons;
    for (const auto& oj : objects->GetArray()) buildObject(registry, scene, oj, nullptr, file, scripts, buttons);
    // Runs when the whole tree exists, in the order the scripts were met. A FieldError gains the
    // file, object and script type here; other exceptions pass through to `build` with their own
    // text.
    for (auto& p : scripts) {
        try {
            configure(*p.b);
        } catch (const FieldError& e) {
            throw SceneError(file + ": object \"" + p.object + "\": script " + std::string(p.b->typeName()) + ": " + e.what());
        }
    }
    for (auto& [o, name] : buttons) {
        // Names the object that carries the button, so a message points at the place to edit even
        // when the target is what lacks something.
        Ctx c{file, name};
        const Button& b = *o->button;
        // A button without a target calls a script on its own object. Otherwise the lookup prefers
        // active objects and, among those, the one created first.
        GameObject* target = b.targetObject.empty() ? o : scene.find(b.targetObject);
        if (!target) c.fail("button.target", "no object named \"" + b.targetObject + "\"");
        Behaviour* s = target->script(b.script);
        if (!s) c.fail("button.script", "\"" + target->name() + "\" has no script " + b.script);
        if (!s->hasOp(b.op)) c.fail("button.op", b.script + " has no operation " + b.op);
        // Compares two yes/no answers, so both mistakes are caught: an operation that takes an
        // integer but got none, and one that takes none but got, say, 0.
        if (s->opTakesInt(b.op) != b.arg.has_value())
            c.fail("button.arg", b.op + (b.arg ? " takes no argument" : " needs an integer argument"));
    }
}

}  // namespace

// These members are defined here, where Document is a complete type, because unique_ptr needs that
// to delete it. After a move the source holds no document and must not be built from or read until
// it is assigned again.
SceneData::SceneData() : doc_(std::make_unique<Document>()) {}
SceneData::~SceneData() = default;
SceneData::SceneData(SceneData&&) noexcept = default;
SceneData& SceneData::operator=(SceneData&&) noexcept = default;

Result<SceneData> SceneLoader::read(const std::string& file) {
    std::string text;
    try {
        text = readText(file);
    } catch (const SceneError& e) {
        return Error{e.what()};
    }
    return parse(text, file);
}

// `file` is used only in messages; nothing is opened here, so text from elsewhere can be parsed
// under whatever name suits.
Result<SceneData> SceneLoader::parse(const std::string& text, const std::string& file) {
    SceneData data;
    rapidjson::Document& doc = data.doc_->doc;
    try {
        // The slow path runs only when the fast reader gives up, and either throws or yields a
        // usable value. That value is copied with the document's own allocator, so it lives as
        // long as the document.
        if (!readDocument(text, doc, kMaxSceneDepth)) fromJson(parseSlowly(text, file), doc, doc.GetAllocator());
    } catch (const SceneError& e) {
        return Error{e.what()};
    }
    return data;
}

// On an error the scene is left partly built, with earlier objects and scripts still in it, so the
// caller should discard it and not build into it again.
Status SceneLoader::build(ScriptRegistry& registry, const Configure& configure, Scene& scene, const SceneData& data,
                          const std::string& file) {
    try {
        buildFrom(registry, configure, scene, data.doc_->doc, file);
    } catch (const std::exception& e) {  // the loader's own, and whatever a script's configure throws
        return Error{e.what()};
    }
    return {};
}

// Gives an empty string both when the field is absent and when it is not a string; neither counts
// as an error.
std::string SceneLoader::generator(const SceneData& data) {
    const Value& d = data.doc_->doc;
    const Value* g = d.IsObject() ? at(d, "generator") : nullptr;
    return g && g->IsString() ? std::string(g->GetString(), g->GetStringLength()) : std::string();
}

}  // namespace tb
