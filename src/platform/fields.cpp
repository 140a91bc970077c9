/*
 * Reads typed values out of one script's JSON object, checking type first and range second so that
 * each error says which was wrong. An absent key gives the default, while a present but unsuitable
 * value throws FieldError, and that includes null. Object names become ids through the resolver
 * given at construction, so the named objects must exist by then. The JSON is held by reference
 * and must outlive the reader.
 */
#include "platform/fields.h"

#include "platform/bounded_input.h"
#include "platform/scene_loader.h"

namespace tb {

namespace {
// Never returns, which is why callers use the checked value right after it.
[[noreturn]] void fail(const std::string& key, const std::string& what) {
    throw FieldError("field \"" + key + "\": " + what);
}
}  // namespace

// Throws the JSON library's own exception on an absent key, so callers ask has() first.
const nlohmann::json& Fields::at(const std::string& key) const { return j_.at(key); }

std::string Fields::text(const std::string& key, std::string def) const {
    if (!has(key)) return def;
    if (!at(key).is_string()) fail(key, "expected text");
    return at(key).get<std::string>();
}

int Fields::integer(const std::string& key, int def) const {
    if (!has(key)) return def;
    // Lets signed and unsigned integers through but not 2.0, which is stored as floating point.
    if (!at(key).is_number_integer()) fail(key, "expected an integer");
    auto v = integerIn(at(key), -int64_t(kSceneNumberLimit), int64_t(kSceneNumberLimit));
    if (!v) fail(key, "out of range -1000000..1000000");
    return int(*v);
}

float Fields::number(const std::string& key, float def) const {
    if (!has(key)) return def;
    if (!at(key).is_number()) fail(key, "expected a number");
    auto v = finiteWithin(at(key), kSceneNumberLimit);
    if (!v) fail(key, "out of range -1000000..1000000");
    // Checked as a double, then rounded to the nearest float.
    return float(*v);
}

bool Fields::flag(const std::string& key, bool def) const {
    if (!has(key)) return def;
    if (!at(key).is_boolean()) fail(key, "expected true or false");
    return at(key).get<bool>();
}

Vec2 Fields::vec2(const std::string& key, Vec2 def) const {
    if (!has(key)) return def;
    const auto& v = at(key);
    // The size is tested before the elements, because indexing a constant array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail(key, "expected [x, y]");
    auto x = finiteWithin(v[0], kSceneNumberLimit), y = finiteWithin(v[1], kSceneNumberLimit);
    if (!x || !y) fail(key, "out of range -1000000..1000000");
    return {float(*x), float(*y)};
}

// One element of the wrong type fails the whole list.
std::vector<std::string> Fields::texts(const std::string& key) const {
    std::vector<std::string> out;
    if (!has(key)) return out;
    if (!at(key).is_array()) fail(key, "expected a list of texts");
    for (auto& e : at(key)) {
        if (!e.is_string()) fail(key, "expected a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

// required concerns only an absent key: a name that is given but not found throws either way.
ObjectId Fields::object(const std::string& key, bool required) const {
    if (!has(key)) {
        if (required) fail(key, "missing object reference");
        return {};
    }
    if (!at(key).is_string()) fail(key, "expected an object name");
    auto name = at(key).get<std::string>();
    ObjectId id = resolve_(name);
    if (!id) fail(key, "no object named \"" + name + "\"");
    return id;
}

// An absent key gives an empty list. Order and duplicates are kept as written.
std::vector<ObjectId> Fields::objects(const std::string& key) const {
    std::vector<ObjectId> out;
    if (!has(key)) return out;
    if (!at(key).is_array()) fail(key, "expected a list of object names");
    for (auto& e : at(key)) {
        if (!e.is_string()) fail(key, "expected a list of object names");
        ObjectId id = resolve_(e.get<std::string>());
        if (!id) fail(key, "no object named \"" + e.get<std::string>() + "\"");
        out.push_back(id);
    }
    return out;
}

}  // namespace tb
