#include "platform/scene.h"

#include <algorithm>
#include <array>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/registry.h"

namespace tb {

// The top bits of an object index name its scene, so a handle from an unloaded scene can
// never resolve to an object of the next one.
namespace {
constexpr uint32_t kSaltShift = 20;
constexpr uint32_t kIndexMask = (1u << kSaltShift) - 1;
}  // namespace

// Salt 0 is the surviving scene's; others cycle through 1..4095, and each full cycle starts
// its generations higher (a slot's generation moves at most once: slots are never reused).
Scene::Scene(Game& g, std::string name, uint32_t salt)
    : game_(&g),
      counters_(&g.treeCounters()),
      name_(std::move(name)),
      salt_(salt == 0 ? 0 : 1 + (salt - 1) % 0xfff),
      firstGen_(salt == 0 ? 1 : 1 + 2 * ((salt - 1) / 0xfff)) {
    graveyard_.reserve(32);  // objects destroyed in one frame of play
}

Scene::~Scene() {
    // Links to objects of another scene (the surviving one) go first, while both ends still
    // exist: a child there keeps its world placement at the top level, a parent there forgets us.
    for (auto& s : slots_) {
        if (!s.obj) continue;
        GameObject& o = *s.obj;
        for (auto* c : std::vector<GameObject*>(o.children_))
            if (c->scene_ != this) c->setParent(nullptr, true);
        if (o.parent_ && o.parent_->scene_ != this) o.setParent(nullptr, false);
    }
    // Children hold raw parent pointers; break the tree before freeing.
    ++counters_->tree;
    ++counters_->gone;
    for (auto& s : slots_)
        if (s.obj) { s.obj->children_.clear(); s.obj->parent_ = nullptr; }
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    GameObject& o = place(std::make_unique<GameObject>(*this, ObjectId{}, std::move(name)));
    if (parent) o.setParent(parent, false);
    return o;
}

// A new slot, never one used before: the object's id is new whatever storage it comes in.
GameObject& Scene::place(std::unique_ptr<GameObject> o) {
    uint32_t i = uint32_t(slots_.size());
    slots_.push_back({});
    auto& s = slots_.back();
    s.gen = firstGen_;
    o->id_ = ObjectId{(salt_ << kSaltShift) | i, s.gen};
    s.obj = std::move(o);
    s.ptr = s.obj.get();
    order_.push_back(i);
    return *s.ptr;
}

GameObject* Scene::resolve(ObjectId id) const {
    if (!id) return nullptr;
    if ((id.index >> kSaltShift) != salt_) {
        auto it = adopted_.find(id);
        return it == adopted_.end() ? nullptr : resolve(it->second);
    }
    uint32_t i = id.index & kIndexMask;
    if (i >= slots_.size()) return nullptr;
    auto& s = slots_[i];
    if (!s.obj || s.gen != id.gen || s.obj->destroyed_) return nullptr;
    return s.obj.get();
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* inactive = nullptr;
    for (uint32_t i : order_) {
        auto* o = slots_[i].obj.get();
        if (!o || o->destroyed_ || o->name_ != name) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

GameObject& Scene::instantiate(const GameObject& t, GameObject* parent) {
    Nodes made;
    for (size_t i = 0; i < spares_.size(); ++i)
        if (spares_[i].templ == &t) {
            made = std::move(spares_[i].nodes);
            spares_.erase(spares_.begin() + long(i));
            break;
        }
    size_t next = 0;
    return copyTree(t, parent, made, next, true);
}

namespace {
// The children of a template, taken before the copy is placed (it may go under the template
// itself) and before any awake runs; on the stack for the usual handful.
class ChildList {
public:
    explicit ChildList(const std::vector<GameObject*>& from) : n_(from.size()) {
        if (n_ > kInPlace) heap_.assign(from.begin(), from.end());
        else std::copy(from.begin(), from.end(), inPlace_.begin());
    }
    size_t size() const { return n_; }
    GameObject* operator[](size_t i) const { return n_ > kInPlace ? heap_[i] : inPlace_[i]; }

private:
    static constexpr size_t kInPlace = 32;
    size_t n_;
    std::array<GameObject*, kInPlace> inPlace_{};
    std::vector<GameObject*> heap_;
};

// The parts of a copy; assigned over parts it already has, their text and lists keep their room.
void copyParts(GameObject& c, const GameObject& t) {
    c.sprite = t.sprite;
    if (c.sprite && c.sprite->resource.capacity() < kArtNameRoom) c.sprite->resource.reserve(kArtNameRoom);
    c.volume = t.volume;
    c.button = t.button;
    c.audio = t.audio;
    c.particles = t.particles;
    if (c.particles) {
        c.particles->live.clear();
        c.particles->reservePeak();
    }
}
}  // namespace

// Objects come from `made` (room from keepCopies) while it lasts, in the order they were built.
GameObject& Scene::copyTree(const GameObject& t, GameObject* parent, Nodes& made, size_t& next, bool top) {
    GameObject& c = next < made.size() ? place(std::move(made[next++])) : create({}, nullptr);
    c.name_.assign(t.name());
    if (top) c.name_.append("(Clone)");  // only the top copy is renamed
    c.tag = t.tag;
    c.active_ = t.active_;
    ++counters_->tree;
    c.localPosition = t.localPosition;
    c.localRotation = t.localRotation;
    c.localScale = t.localScale;
    copyParts(c, t);
    const ChildList kids(t.children_);
    if (parent) c.setParent(parent, false);
    for (size_t k = 0; k < kids.size(); ++k) {
        GameObject* ch = kids[k];
        if (ch->destroyed_) continue;
        copyTree(*ch, &c, made, next, false);
    }
    for (size_t i = 0; i < t.behaviours_.size(); ++i) {  // an awake below may attach to the template
        const Behaviour* b = t.behaviours_[i].get();
        if (b->removed_) continue;
        auto copy = game_->registry().make(b->typeName());
        if (!copy) continue;
        copy->enabled = b->enabled;
        copy->fieldsJson_ = b->fieldsJson_;
        Behaviour& nb = c.addBehaviour(std::move(copy));
        game_->configureBehaviour(nb);
        game_->guard("awake", [&] { nb.awake(); });
    }
    return c;
}

void Scene::keepCopies(const GameObject& templ, GameObject* parent, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        Spare& s = spares_.emplace_back();
        s.templ = &templ;
        buildSpare(templ, s.nodes, true);
    }
    size_t waiting = 0;
    for (const Spare& s : spares_) waiting += s.nodes.size();
    slots_.reserve(slots_.size() + waiting);
    order_.reserve(order_.size() + waiting);
    if (parent) parent->children_.reserve(parent->children_.size() + count);
    listsStale_ = true;  // the frame's lists take the new room too
}

// A copy of the template as it is now: its parts give each object room for the same.
void Scene::buildSpare(const GameObject& t, Nodes& out, bool top) {
    auto o = std::make_unique<GameObject>(*this, ObjectId{}, top ? t.name() + "(Clone)" : t.name());
    o->tag = t.tag;
    copyParts(*o, t);
    o->children_.reserve(t.children_.size());
    out.push_back(std::move(o));
    for (auto* ch : t.children_)
        if (!ch->destroyed_) buildSpare(*ch, out, false);
}

void Scene::markGone(GameObject& o) {
    Slot& s = slots_[o.id_.index & kIndexMask];
    if (s.ptr == &o && s.goneAt == 0) s.goneAt = ++counters_->gone;
    sweep_ = true;
}

void Scene::destroy(GameObject& o) {
    if (o.destroyed_) return;
    ++counters_->tree;
    o.forEachInTree([&](GameObject& g) {
        g.destroyed_ = true;
        g.scene_->markGone(g);  // a child may live in the other scene
        for (auto& b : g.behaviours_) {
            b->removed_ = true;
            b->alive_.reset();
        }
    });
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    sweep_ = true;
}

std::unique_ptr<GameObject> Scene::release(GameObject& o) {
    uint32_t i = o.id_.index & kIndexMask;
    ++counters_->tree;
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    markGone(o);  // leaves the list at the sweep, so a walk in progress keeps its place
    // Behaviours waiting to start go with the object (adopt schedules them where it lands).
    std::erase_if(pendingStart_, [&](Behaviour* b) { return b->object_ == &o; });
    return std::move(slots_[i].obj);
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> o) {
    uint32_t i = uint32_t(slots_.size());
    slots_.push_back({});
    slots_.back().gen = firstGen_;
    ObjectId was = o->id_;
    o->id_ = ObjectId{(salt_ << kSaltShift) | i, firstGen_};
    o->scene_ = this;
    if (was) adopted_[was] = o->id_;
    for (auto& b : o->behaviours_)
        if (!b->started_ && !b->removed_) pendingStart_.push_back(b.get());  // keeps its attach frame
    ++scheduled_;
    startsQuietAt_ = 0;
    slots_.back().obj = std::move(o);
    slots_.back().ptr = slots_.back().obj.get();
    order_.push_back(i);
    listsStale_ = true;
    return *slots_.back().obj;
}

std::vector<std::string> Scene::exits() const {
    std::vector<std::string> out;
    forEachObject([&](const GameObject* o) {
        for (auto& b : o->behaviours())
            if (!b->removed()) b->exits(out);
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    std::erase_if(out, [](const std::string& s) { return s.empty(); });
    return out;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> v;
    v.reserve(order_.size());
    for (uint32_t i : order_)
        if (auto* o = slots_[i].obj.get(); o && !o->destroyed_) v.push_back(o);
    return v;
}

size_t Scene::size() const {
    size_t n = 0;
    for (uint32_t i : order_) n += slots_[i].obj && !slots_[i].obj->destroyed_;
    return n;
}

void Scene::remakeLists() const {
    scripted_.clear();
    withVolume_.clear();
    animated_.clear();
    // As much room as the scene has for objects (made at load), so arrivals in play fit.
    for (auto* list : {&scripted_, &withVolume_, &animated_})
        if (list->capacity() < order_.capacity()) list->reserve(order_.capacity());
    for (uint32_t i : order_) {
        const GameObject* o = slots_[i].ptr;
        if (!o) continue;
        if (!o->behaviours_.empty()) scripted_.push_back(i);
        if (o->volume) withVolume_.push_back(i);
        // A sprite without frames shows one picture however long it plays.
        if (o->particles || (o->sprite && !o->sprite->frames.empty())) animated_.push_back(i);
    }
    listsFor_ = counters_->parts;
    listsStale_ = false;
}

void Scene::scheduleStart(Behaviour& b) {
    listsStale_ = true;
    b.attachedFrame_ = game_->frameCount();
    pendingStart_.push_back(&b);
    ++scheduled_;
    startsQuietAt_ = 0;
}

void Scene::runStarts(uint64_t frame) {
    if (pendingStart_.empty()) return;
    // When all that wait are enabled on objects that are off, none can start until an object
    // is switched on, moved or destroyed (enabling one changes nothing while its object is
    // off): the scene's hidden customers and plates are not looked at again every frame.
    const uint64_t tree = counters_->tree;
    if (frame != 0 && startsQuietAt_ == tree) return;
    const uint64_t scheduled = scheduled_;
    bool quiet = true;
    // A start may attach more behaviours; those wait for their own next frame. The buffer is
    // kept between frames (taken out while in use, in case a start comes back here).
    std::vector<Behaviour*> now = std::move(startBuffer_);
    now.clear();
    size_t keep = 0;
    for (auto* b : pendingStart_) {
        if (frame == 0 || b->attachedFrame_ < frame) now.push_back(b);
        else pendingStart_[keep++] = b;
    }
    quiet = keep == 0;
    pendingStart_.resize(keep);
    for (auto* b : now) {
        if (b->removed_ || b->started_) continue;
        const bool on = b->object().activeInHierarchy();
        if (!b->enabled || !on) {
            pendingStart_.push_back(b);  // starts when first enabled and active
            quiet = quiet && b->enabled;
            continue;
        }
        b->started_ = true;
        game_->guard(b->typeName(), ".start", [&] { b->start(); });
    }
    startBuffer_ = std::move(now);
    // Not quiet if a start changed the tree or attached something while this ran.
    startsQuietAt_ = quiet && scheduled == scheduled_ && tree == counters_->tree ? tree : 0;
}

void Scene::sweep() {
    if (!sweep_) return;
    sweep_ = false;
    listsStale_ = true;
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->removed_; });
    std::erase_if(order_, [&](uint32_t i) {
        auto& s = slots_[i];
        if (!s.obj) {  // released to another scene
            s.ptr = nullptr;
            return true;
        }
        if (s.obj->destroyed_) {
            graveyard_.push_back(std::move(s.obj));
            s.ptr = nullptr;
            ++s.gen;
            return true;
        }
        s.obj->sweepBehaviours();
        return false;
    });
    // Freed last: a destructor that reaches back into the scene finds the list consistent.
    graveyard_.clear();
}

}  // namespace tb
