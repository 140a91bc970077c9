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
    /// Gone at once for lookups and steps; memory is freed at the end of the frame.
    void destroy(GameObject& o);
    /// Takes `o` (and its subtree) from another scene, keeping its handle valid under a new id.
    GameObject& adopt(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> release(GameObject& o);

    /// Live objects in creation order.
    std::vector<GameObject*> objects() const;
    size_t size() const;

    void scheduleStart(Behaviour& b);
    /// Starts behaviours attached before `frame` (all of them when `frame` is 0).
    void runStarts(uint64_t frame);
    void noteSweep() { sweep_ = true; }
    void sweep();

private:
    struct Slot {
        std::unique_ptr<GameObject> obj;
        uint32_t gen = 0;
    };
    Game* game_;
    std::string name_;
    uint32_t salt_, firstGen_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> order_;  // creation order of live slots
    std::vector<Behaviour*> pendingStart_;
    std::unordered_map<ObjectId, ObjectId> adopted_;  // handle in the scene it came from -> here
    bool sweep_ = false;
    friend class GameObject;
};

}  // namespace tb
