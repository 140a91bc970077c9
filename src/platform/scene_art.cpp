/*
 * Lists the picture names a parsed scene refers to, with the largest world size asked for each,
 * without creating an object. A recursive walk starts at each top-level object, multiplies scales
 * on the way down and raises a maximum per name in one map shared by the whole scene. Values of
 * the wrong shape are passed over, not reported, so a list can come out of a scene that the
 * builder would refuse.
 */
#include "platform/scene_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/math.h"
#include "platform/scene_document.h"

namespace tb {

namespace {

using rapidjson::Value;

// From the end: of two equal keys the later counts, as the loader reads them.
const Value* member(const Value& o, std::string_view key) {
    for (auto m = o.MemberEnd(); m != o.MemberBegin();) {
        --m;
        if (std::string_view(m->name.GetString(), m->name.GetStringLength()) == key) return &m->value;
    }
    return nullptr;
}

// Two numbers at the start of an array of at least `least` (exactly two when `exact`).
bool pair(const Value* v, bool exact, Vec2& out) {
    // On failure `out` is left as it was, so callers set their default first and may ignore the
    // result. Without `exact`, a scale of [2, 3, 1] is accepted and its third number dropped.
    if (!v || !v->IsArray() || v->Size() < 2 || (exact && v->Size() != 2)) return false;
    const Value& a = (*v)[0];
    const Value& b = (*v)[1];
    if (!a.IsNumber() || !b.IsNumber()) return false;
    out = {float(a.GetDouble()), float(b.GetDouble())};
    return true;
}

float number(const Value* v) { return v && v->IsNumber() ? float(v->GetDouble()) : 0.f; }

// The loader nests no deeper than its depth limit, so neither does this walk.
void walk(const Value& o, Vec2 parentScale, std::map<std::string, float>& units) {
    if (!o.IsObject()) return;
    Vec2 sc = parentScale, s;
    // A parent scale of 2 and an own scale of 3 make 6 for this object and its children.
    if (pair(member(o, "scale"), false, s)) sc = {sc.x * s.x, sc.y * s.y};
    auto want = [&](const Value& name, float u) {
        if (!name.IsString()) return;
        // A name seen for the first time enters the map as 0, so the maximum below also works for
        // it.
        float& n = units[std::string(name.GetString(), name.GetStringLength())];
        n = std::max(n, u);
    };
    if (const Value* sp = member(o, "sprite"); sp && sp->IsObject()) {
        Vec2 size{1, 1}, tile{1, 1}, t;
        pair(member(*sp, "size"), true, size);
        const Value* tiled = member(*sp, "tiled");
        if (tiled && tiled->IsBool() && tiled->GetBool() && pair(member(*sp, "tile"), true, t))
            tile = {std::max(t.x, 1e-3f), std::max(t.y, 1e-3f)};
        // With size 6 by 2, scale 2 by 1 and tile 2 by 2 this is max(12/2, 2/2) = 6. Tile sides
        // are at least 0.001, so the division never meets zero.
        float u = std::max(std::fabs(size.x * sc.x) / tile.x, std::fabs(size.y * sc.y) / tile.y);
        if (const Value* im = member(*sp, "image")) want(*im, u);
        if (const Value* fr = member(*sp, "frames"); fr && fr->IsArray())
            for (const auto& f : fr->GetArray()) want(f, u);
    }
    if (const Value* pa = member(o, "particles"); pa && pa->IsObject()) {
        // The object's scale is not applied to particles, unlike sprites.
        float u = number(member(*pa, "size")) + number(member(*pa, "sizeSpread"));
        if (const Value* im = member(*pa, "images"); im && im->IsArray() && u > 0)
            for (const auto& f : im->GetArray()) want(f, u);
    }
    if (const Value* ch = member(o, "children"); ch && ch->IsArray())
        for (const auto& c : ch->GetArray()) walk(c, sc, units);
}

}  // namespace

std::vector<ScenePicture> scenePictures(const SceneData& data) {
    std::map<std::string, float> units;
    const Value& doc = data.doc_->doc;
    if (doc.IsObject())
        if (const Value* objs = member(doc, "objects"); objs && objs->IsArray())
            for (const auto& o : objs->GetArray()) walk(o, {1, 1}, units);
    std::vector<ScenePicture> out;
    out.reserve(units.size());
    for (auto& [name, u] : units) out.push_back({name, u});
    return out;
}

Result<std::vector<ScenePicture>> readScenePictures(const std::string& file) {
    auto data = SceneLoader::read(file);
    if (!data) return Error{data.error()};
    return scenePictures(*data);
}

}  // namespace tb
