#include "platform/trigger_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"

namespace tb {

TriggerPass::TriggerPass(ScenePair scenes, StepGuard& guard) : scenes_(scenes), guard_(guard) {
    // Room for any scene (the busiest has a few dozen volumes).
    boxes_.reserve(64);
    entered_.reserve(64);
    overlaps_.reserve(128);
    overlapsNext_.reserve(128);
}

// Sort and sweep on x: only pairs whose x ranges meet are tested. Entries are then told in
// the order of a plain pairwise loop over creation order, as scripts may rely on who hears
// first. The buffers are kept, so a frame allocates nothing here.
void TriggerPass::step() {
    if (!scenes_.current) return;
    auto& boxes = boxes_;
    boxes.clear();
    uint32_t rank = 0;
    scenes_.current->forEachWithVolume([&](GameObject* o) {
        ++rank;  // creation order among the objects with volumes
        if (!o->volume || !o->volume->enabled || !o->activeInHierarchy()) return;
        WorldPlacement w = o->world();
        Vec3 s = w.scale;
        float hw = std::fabs(o->volume->size.x * s.x) / 2, hh = std::fabs(o->volume->size.y * s.y) / 2;
        Vec3 c = w.toWorld({o->volume->offset.x, o->volume->offset.y, 0});
        CosSin t = cosSin(deg2rad(w.rotation.z));
        float cr = std::fabs(t.c), sr = std::fabs(t.s);
        float ex = hw * cr + hh * sr, ey = hw * sr + hh * cr;  // bounds of the turned box
        boxes.push_back({o, rank, c.x - ex, c.y - ey, c.x + ex, c.y + ey});
    });
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    auto& now = overlapsNext_;
    auto& entered = entered_;
    now.clear();
    entered.clear();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1; ++j) {
            const Box *a = &boxes[i], *b = &boxes[j];
            if (a->y1 < b->y0 || b->y1 < a->y0) continue;
            if (b->rank < a->rank) std::swap(a, b);
            std::pair<ObjectId, ObjectId> key = std::minmax(a->o->id(), b->o->id());
            now.push_back(key);
            if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key))
                entered.push_back({a->rank, b->rank, a->o->id(), b->o->id()});
        }
    std::sort(now.begin(), now.end());
    std::swap(overlaps_, now);
    std::sort(entered.begin(), entered.end(), [](const Entry& x, const Entry& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    for (const Entry& e : entered) {
        notify(e.a, e.b);
        notify(e.b, e.a);
    }
}

void TriggerPass::notify(ObjectId self, ObjectId other) {
    GameObject* s = scenes_.resolve(self);
    GameObject* o = scenes_.resolve(other);
    if (!s || !o) return;
    // An earlier entry of this frame may have switched one of the two off.
    if (!s->volume || !s->volume->enabled || !o->volume || !o->volume->enabled) return;
    for (size_t i = 0; i < s->behaviours().size(); ++i) {
        Behaviour* b = s->behaviours()[i].get();
        if (b->removed() || !b->enabled || !b->started()) continue;
        guard_.runStep(*b, ".enter", [&] { b->onTriggerEnter(*o); });
        if (!scenes_.resolve(other)) return;
    }
}

}  // namespace tb
