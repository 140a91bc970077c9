#pragma once
// The objects of one loaded scene. Objects are owned here; handles resolve only while alive.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace tb {

class Behaviour;
class Game;

class Scene {
public:
    Scene(Game& g, std::string name, uint32_t salt);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Game& game() const { return *game_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject* resolve(ObjectId id) const;
    /// Exact name; active objects are preferred over inactive ones. Null when absent.
    GameObject* find(std::string_view name) const;
    /// Deep copy of `templ` (parts, children, behaviours re-made from their fields) under `parent`.
    GameObject& instantiate(const GameObject& templ, GameObject* parent);
    /// Room, made now (as the scene loads), for `count` later copies of `templ` under `parent`:
    /// their objects are built aside with room for what a copy holds, and `instantiate` fills
    /// them in from the template as it is then, so a copy made in play takes no heap work
    /// (only scripts on the template are still made at the copy). Each copy gets a slot of
    /// its own, as any new object does, so no handle made before can reach it.
    void keepCopies(const GameObject& templ, GameObject* parent, size_t count);
    /// Gone at once for lookups and steps; memory is freed at the end of the frame.
    void destroy(GameObject& o);
    /// Takes `o` (and its subtree) from another scene, keeping its handle valid under a new id.
    GameObject& adopt(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> release(GameObject& o);

    /// Counts every destroy, release and scene end of the game: while it stays the same, a
    /// pointer found by resolving a handle stays valid.
    uint64_t changes() const { return counters_->gone; }
    /// The game's counters, shared by all its scenes.
    TreeCounters& counters() const { return *counters_; }
    /// The scenes its scripts may load next (each once), from `Behaviour::exits`.
    std::vector<std::string> exits() const;
    /// Live objects in creation order (a copy: for tools and checks, not for every frame).
    std::vector<GameObject*> objects() const;
    size_t size() const;
    /// Calls `fn(GameObject*)` for each object live when the walk starts, in creation order,
    /// without copying the list. Objects destroyed or moved away during the walk are still
    /// visited (they live until the sweep); objects made during it wait for the next walk.
    template <class F> void forEachObject(F&& fn) const { walk(order_, fn); }
    /// The same walk over only the objects that carry behaviours, a trigger volume, or
    /// particles or a sprite with frames: the frame's passes skip the rest of the scene. Not
    /// to be nested in a walk of the same list.
    template <class F> void forEachScripted(F&& fn) const {
        refreshLists();
        walk(scripted_, fn);
    }
    template <class F> void forEachWithVolume(F&& fn) const {
        refreshLists();
        walk(withVolume_, fn);
    }
    template <class F> void forEachAnimated(F&& fn) const {
        refreshLists();
        walk(animated_, fn);
    }

    void scheduleStart(Behaviour& b);
    /// Starts behaviours attached before `frame` (all of them when `frame` is 0).
    void runStarts(uint64_t frame);
    void noteSweep() { sweep_ = true; }
    void sweep();

private:
    struct Slot {
        std::unique_ptr<GameObject> obj;
        GameObject* ptr = nullptr;  // stays set until the sweep, also after a release
        uint64_t goneAt = 0;        // epoch of its destroy or release; 0 while live here
        uint32_t gen = 0;
    };
    using Nodes = std::vector<std::unique_ptr<GameObject>>;
    struct Spare {
        const GameObject* templ = nullptr;
        Nodes nodes;  // one object per object of the template, depth-first
    };
    GameObject& place(std::unique_ptr<GameObject> o);
    GameObject& copyTree(const GameObject& t, GameObject* parent, Nodes& made, size_t& next, bool top);
    void buildSpare(const GameObject& t, Nodes& out, bool top);
    void markGone(GameObject& o);
    template <class F> void walk(const std::vector<uint32_t>& list, F& fn) const {
        const uint64_t start = counters_->gone;
        const size_t n = list.size();  // the lists only grow until the sweep or a refresh
        for (size_t k = 0; k < n; ++k) {
            const Slot& s = slots_[list[k]];
            if (s.ptr && (s.goneAt == 0 || s.goneAt > start)) fn(s.ptr);
        }
    }
    void refreshLists() const {
        if (listsFor_ != counters_->parts || listsStale_) remakeLists();
    }
    void remakeLists() const;
    Game* game_;
    TreeCounters* counters_;
    std::string name_;
    uint32_t salt_, firstGen_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> order_;  // creation order of live slots
    // Parts of order_, remade when a behaviour or an object arrives, a tracked part is given
    // or taken (its version moves) or the sweep frees something. Slots are never reused, so an
    // entry that outlived its object is only skipped.
    mutable std::vector<uint32_t> scripted_, withVolume_, animated_;
    mutable uint64_t listsFor_ = 0;
    mutable bool listsStale_ = true;
    std::vector<Behaviour*> pendingStart_, startBuffer_;
    uint64_t startsQuietAt_ = 0;  // tree version at which all that wait were found blocked by it
    uint64_t scheduled_ = 0;      // behaviours given to wait, ever
    std::unordered_map<ObjectId, ObjectId> adopted_;  // handle in the scene it came from -> here
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed after the list is compacted
    std::vector<Spare> spares_;  // from keepCopies, taken by instantiate
    bool sweep_ = false;
    friend class GameObject;
};

}  // namespace tb
