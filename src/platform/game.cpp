#include "platform/game.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/bounded_input.h"
#include "platform/simulated_ads.h"
#include "platform/device.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "platform/settings.h"

namespace tb {

Game::Game(GameServices s)
    : s_(std::move(s)),
      silent_(std::make_unique<SilentAudio>()),
      audio_(s_.audio ? s_.audio : silent_.get()),
      ownAds_(s_.ads ? nullptr
                     : std::make_unique<SimulatedAds>(
                           s_.seed, [this] { return s_.device && s_.device->networkReachable(); },
                           [this](const TraceEvent& ev) { emit(ev); })),
      ads_(s_.ads ? s_.ads : ownAds_.get()),
      random_(s_.seed),
      tweens_(*this),
      timers_(*this),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", 0)) {
    // Room for the trigger-volume pass of any scene (the busiest has a few dozen volumes).
    volumeBoxes_.reserve(64);
    volumeEntered_.reserve(64);
    overlaps_.reserve(128);
    overlapsNext_.reserve(128);
}

Game::~Game() {
    tweens_.clear();
    timers_.clear();
    scene_.reset();
    persistent_.reset();
}

const std::string& Game::sceneName() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

void Game::loadScene(const std::string& name) { pending_ = name; }

std::string Game::sceneFile(const std::string& name) const {
    // The name becomes a path: nothing that could leave the scenes folder.
    if (!validSceneName(name)) throw SceneError("\"" + name + "\" is not a scene name (letters, digits, _ and - only)");
    return (s_.scenesDir / (name + ".json")).string();
}

std::unique_ptr<Scene> Game::buildScene(const std::string& name, bool wake) {
    auto file = sceneFile(name);
    auto data = SceneLoader::read(file);
    auto sc = std::make_unique<Scene>(*this, name, ++sceneSerial_);
    SceneLoader::build(*this, *sc, data, file);
    if (wake) {
        auto objs = sc->objects();
        for (auto* o : objs)
            if (o->particles && o->particles->playOnAwake && o->activeInHierarchy()) o->particles->play(o->worldPosition(), random_);
        awakeAll(objs);
        playAwakeSounds(objs);
    }
    return sc;
}

void Game::switchScene() {
    std::string name = std::move(pending_);
    pending_.clear();
    std::unique_ptr<Scene> next;
    // A temporary scene pointer lets awake steps (which look things up) see the new scene.
    auto old = std::move(scene_);
    try {
        auto file = sceneFile(name);
        auto data = SceneLoader::read(file);
        scene_ = std::make_unique<Scene>(*this, name, ++sceneSerial_);
        SceneLoader::build(*this, *scene_, data, file);
    } catch (const std::exception& e) {
        log_.warning(std::string("cannot load scene \"") + name + "\": " + e.what());
        scene_ = std::move(old);  // stay where we are
        return;
    }
    if (old) {
        for (auto* o : old->objects())
            if (o->audio && o->audio->playing) stopSound(*o);
    }
    old.reset();  // its tweens and timers no longer resolve and are dropped
    overlaps_.clear();
    input_.pressed = {};
    indexArt();
    emit(TraceEvent("scene").text("name", name));
    auto objs = scene_->objects();
    for (auto* o : objs)
        if (o->particles && o->particles->playOnAwake && o->activeInHierarchy())
            o->particles->play(o->worldPosition(), random_);
    awakeAll(objs);
    playAwakeSounds(objs);
    // Scripts of objects an awake kept across scenes now wait in the surviving scene.
    persistent_->runStarts(0);
    scene_->runStarts(0);
    registry().keepSpares();  // the new scene took what it needed; attaches in play take these
}

// By index and up to the count at the start: an awake may attach a behaviour to its own
// object (which moves the list), and that one has already had its awake from attach().
void Game::awakeAll(const std::vector<GameObject*>& objs) {
    for (auto* o : objs) {
        const size_t n = o->behaviours().size();
        for (size_t i = 0; i < n && i < o->behaviours().size(); ++i) {
            Behaviour* b = o->behaviours()[i].get();
            if (!b->removed() && !o->destroyed() && o->activeInHierarchy()) guard(b->typeName(), ".awake", [&] { b->awake(); });
        }
    }
}

// After awake, so an object that destroys itself in awake (a second music object) never starts
// its sound; objects moved to the surviving scene in awake still start theirs.
void Game::playAwakeSounds(const std::vector<GameObject*>& objs) {
    for (auto* o : objs)
        if (!o->destroyed() && o->activeInHierarchy() && o->audio && o->audio->playOnAwake) playSound(*o);
}

void Game::keepAcrossScenes(GameObject& o) {
    Scene& from = o.scene();
    if (&from == persistent_.get()) return;
    // Move the subtree slot by slot, keeping the parent links inside it.
    std::vector<GameObject*> tree;
    o.forEachInTree([&](GameObject& g) { tree.push_back(&g); });
    if (o.parent()) o.setParent(nullptr, true);
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto* g : tree) {
        GameObject* parent = g->parent();
        auto up = from.release(*g);
        if (parent) { up->parent_ = parent; parent->children_.push_back(up.get()); GameObject::treeChanged(); }
        moved.push_back(std::move(up));
    }
    for (auto& m : moved) persistent_->adopt(std::move(m));
}

GameObject* Game::resolve(ObjectId id) const {
    if (scene_)
        if (auto* o = scene_->resolve(id)) return o;
    return persistent_->resolve(id);
}

GameObject* Game::find(std::string_view name) const {
    GameObject* o = scene_ ? scene_->find(name) : nullptr;
    if (o && o->activeInHierarchy()) return o;
    // An active object of the surviving scene beats an inactive one of this scene.
    GameObject* p = persistent_->find(name);
    return p && (!o || p->activeInHierarchy()) ? p : o;
}

GameObject& Game::need(std::string_view name) const {
    if (auto* o = find(name)) return *o;
    std::string msg = "missing object \"" + std::string(name) + "\" in scene \"" + sceneName() + "\"";
    const_cast<Log&>(log_).warning(msg);
    throw MissingObject(msg);
}

void Game::configureBehaviour(Behaviour& b) {
    Scene& sc = b.object().scene();
    static const nlohmann::json kNoFields = nlohmann::json::object();
    Fields f(b.fieldsJson_.is_null() ? kNoFields : b.fieldsJson_, [&sc, this](const std::string& n) {
        if (auto* o = sc.find(n)) return o->id();
        if (auto* o = persistent_->find(n)) return o->id();
        return ObjectId{};
    });
    b.configure(f);
}

Behaviour* Game::attach(GameObject& o, std::string_view type) {
    auto b = registry().make(type);
    if (!b) {
        log_.warning("unknown script \"" + std::string(type) + "\"");
        return nullptr;
    }
    // Attached scripts have no fields from scene data; theirs stay null (no heap work) and
    // read as an empty object.
    Behaviour& ref = o.addBehaviour(std::move(b));
    configureBehaviour(ref);
    guard(type, ".awake", [&] { ref.awake(); });
    return &ref;
}

void Game::stepFailed(std::string_view who, std::string_view step, const char* what) {
    log_.warning(std::string(who) + std::string(step) + " failed in scene \"" + sceneName() + "\": " + what);
}

void Game::setInstance(const std::string& key, Behaviour* b) {
    if (!b) { instances_.erase(key); return; }
    instances_[key] = {b, b->token()};
}

Behaviour* Game::instance(const std::string& key) const {
    auto it = instances_.find(key);
    if (it == instances_.end() || it->second.second.expired()) return nullptr;
    return it->second.first;
}

void Game::playSound(GameObject& o) {
    if (!o.audio) return;
    o.audio->playing = true;
    audio_->playSource(std::to_string(o.id().index) + ":" + std::to_string(o.id().gen), o.audio->clip, o.audio->loop,
                       o.audio->volume);
    emit(TraceEvent("sound").text("name", o.name()).text("op", "play"));
}

void Game::stopSound(GameObject& o) {
    if (!o.audio) return;
    o.audio->playing = false;
    audio_->stopSource(std::to_string(o.id().index) + ":" + std::to_string(o.id().gen));
    emit(TraceEvent("sound").text("name", o.name()).text("op", "stop"));
}

void Game::playClip(const std::string& clip, float volume) {
    audio_->playClip(clip, volume);
    emit(TraceEvent("clip").text("name", clip));
}

void Game::playParticles(GameObject& o) {
    if (!o.particles) return;
    o.particles->play(o.worldPosition(), random_);
    emit(TraceEvent("particles").text("name", o.name()).text("op", "play"));
}

void Game::stopParticles(GameObject& o) {
    if (!o.particles) return;
    o.particles->stop();
    emit(TraceEvent("particles").text("name", o.name()).text("op", "stop"));
}

void Game::setButtonEnabled(GameObject& o, bool on) {
    if (!o.button) return;
    o.button->enabled = on;
    emit(TraceEvent("button").text("name", o.name()).flag("enabled", on));
}

void Game::setSetting(const std::string& key, int v) {
    s_.settings->set(key, v);
    emit(TraceEvent("setting").text("key", key).number("value", v));
}

bool Game::openLink(const std::string& url) {
    emit(TraceEvent("link").text("url", url));
    if (!isAllowedLink(url)) {
        log_.warning("refused to open link \"" + url + "\"");
        return false;
    }
    return s_.device->openLink(url);
}

void Game::quit() {
    if (quitLocked_) {
        log_.info("quit is switched off (kiosk)");
        return;
    }
    quit_ = true;
    s_.device->quit();
    emit(TraceEvent("quit"));
}

bool Game::runButton(GameObject& o) {
    if (!o.button) return false;
    const Button& b = *o.button;
    GameObject* target = b.targetObject.empty() ? &o : find(b.targetObject);
    Behaviour* s = target ? target->script(b.script) : nullptr;
    if (!s) {
        log_.warning("button \"" + o.name() + "\" in scene \"" + sceneName() + "\": no script " + b.script);
        return false;
    }
    bool ok = false;
    // As guard() does, with the step's name put together only when it fails: a tap on a
    // button whose operation has a long name then builds no text on the heap.
    try {
        ok = s->invoke(b.op, b.arg);
    } catch (const MissingObject&) {
    } catch (const std::exception& e) {
        stepFailed(b.script, "." + b.op, e.what());
    }
    return ok;
}

namespace {

// Lists the art folder with readdir: the directory iterator builds a path (with its list of
// parts) for every entry, which cost more than the listing, and this runs in every process's
// first scene load. As that iterator did: folders are entered but not links to them, a link to
// a picture counts, and the walk ends at the first folder that cannot be read.
template <class Names> bool listArt(const std::string& dir, const std::string& rel, Names& names) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    bool ok = true;
    std::string path;
    while (ok) {
        const dirent* e = ::readdir(d);
        if (!e) break;
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        const size_t dot = name.rfind('.');
        const bool picture = dot != std::string_view::npos && dot > 0 && name.size() - dot == 4 &&
                             (name.substr(dot) == ".svg" || name.substr(dot) == ".png");
        unsigned char type = e->d_type;
        if (!picture && type != DT_DIR && type != DT_UNKNOWN) continue;
        path.assign(dir).append("/").append(name);
        struct stat st;
        if (type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0)  // file systems that leave the type out
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        if (type == DT_DIR) {
            ok = listArt(path, rel + std::string(name) + "/", names);
        } else if (picture && (type == DT_REG || (type == DT_LNK && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)))) {
            names.insert(rel + std::string(name.substr(0, dot)));
        }
    }
    ::closedir(d);
    return ok;
}

}  // namespace

// The art folder is listed once, as the first scene loads: a picture asked for by name in the
// middle of a level is then one lookup, with no path built and no disk touched.
void Game::indexArt() const {
    if (artIndexed_) return;
    artIndexed_ = true;
    std::filesystem::path dir = s_.artDir;
    if (dir.empty()) {
        std::filesystem::path scenes = s_.scenesDir;
        if (!scenes.has_filename()) scenes = scenes.parent_path();  // "scenes/"
        dir = scenes.parent_path() / "assets" / "art";
    }
    std::error_code ec;
    artEverywhere_ = !std::filesystem::is_directory(dir, ec);
    if (artEverywhere_) return;
    listArt(dir.native(), "", artNames_);
}

bool Game::hasArt(std::string_view name) const {
    if (name.empty()) return false;
    indexArt();
    return artEverywhere_ || artNames_.find(name) != artNames_.end();
}

bool Game::loadSprite(GameObject& o, std::string_view name) {
    if (!o.sprite) return false;
    bool ok = hasArt(name);
    // Assigned in place: the name's room is kept (copies made from a prefab have room for any).
    if (ok) o.sprite->resource.assign(name);
    else o.sprite->resource.clear();
    return ok;
}

// --- the frame -------------------------------------------------------------------------------

void Game::reseed(uint64_t seed) {
    random_.seed(seed);
    if (ownAds_) ownAds_->reseed(seed);
}

// A full-screen ad takes the finger from the game; one that pauses it leaves the frame here.
bool Game::adFrame() {
    ads_->beginFrame(dt_);
    bool covered = ads_->fullScreen();
    if (covered && !adCovered_) {
        // The finger leaves the game: a held item is let go as if lifted.
        if (GameObject* t = resolve(input_.pressed))
            for (size_t i = 0; i < t->behaviours().size(); ++i) {
                Behaviour* b = t->behaviours()[i].get();
                if (!b->removed() && b->enabled && b->started()) guardStep(*b, " touch", [&] { b->onRelease(); });
            }
        input_.pressed = {};
    }
    adCovered_ = covered;
    if (covered) {
        ads_->touch(input_.fingerDown, input_.fingerScreen, input_.backDown);
        input_.wasDown = input_.fingerDown;  // the closing tap never reaches the game
        input_.backDown = false;
    }
    bool pause = ads_->pausesGame();
    if (pause != adPaused_) {
        adPaused_ = pause;
        audio_->pauseAll(pause);
        emit(TraceEvent("ads").text("op", pause ? "game paused" : "game resumed"));
    }
    if (pause) ads_->deliver();
    return pause;
}

void Game::frame(double dt) {
    ++frame_;
    dt_ = dt;
    if (adFrame()) return;
    clockAdvanced_ = false;
    if (!pending_.empty()) switchScene();
    time_ += dt;
    clockAdvanced_ = true;
    if (!scene_) return;
    scene_->runStarts(frame_);
    persistent_->runStarts(frame_);
    routeInput();
    updateBehaviours();
    timers_.update(time_);
    ads_->deliver();
    tweens_.update(dt, frame_);
    stepAnimations(dt);
    stepVolumes();
    scene_->sweep();
    persistent_->sweep();
}

bool Game::contains(const GameObject& o, Vec3 w) const {
    Vec2 size, offset;
    if (o.volume && o.volume->enabled) { size = o.volume->size; offset = o.volume->offset; }
    else if (o.sprite) size = o.sprite->size;
    else return false;
    // Into the object's frame: undo position, rotation and scale.
    Vec3 p = o.worldPosition(), s = o.worldScale();
    float r = deg2rad(-o.worldRotation().z), dx = w.x - p.x, dy = w.y - p.y;
    float lx = dx * std::cos(r) - dy * std::sin(r), ly = dx * std::sin(r) + dy * std::cos(r);
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    lx /= s.x;
    ly /= s.y;
    return std::fabs(lx - offset.x) <= size.x / 2 && std::fabs(ly - offset.y) <= size.y / 2;
}

bool Game::takesTouch(const GameObject& o) const {
    bool wants = o.button && o.button->enabled;
    for (auto& b : o.behaviours()) wants |= (!b->removed() && b->enabled && b->wantsTouch());
    return wants;
}

GameObject* Game::notNowTarget(Vec3 w) const {
    GameObject* top = nullptr;
    int topOrder = 0;
    auto consider = [&](Scene& sc) {
        sc.forEachObject([&](GameObject* o) {
            if (o->destroyed() || !o->activeInHierarchy() || !o->sprite || !o->sprite->visible || o->alpha() < 0.05f) return;
            // The picture, not the touch volume: a child drawn over its parent still counts.
            Vec3 p = o->worldPosition(), s = o->worldScale();
            if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return;
            float r = deg2rad(-o->worldRotation().z), dx = w.x - p.x, dy = w.y - p.y;
            float lx = (dx * std::cos(r) - dy * std::sin(r)) / s.x, ly = (dx * std::sin(r) + dy * std::cos(r)) / s.y;
            if (std::fabs(lx) > o->sprite->size.x / 2 || std::fabs(ly) > o->sprite->size.y / 2) return;
            if (!top || o->sprite->order >= topOrder) { top = o; topOrder = o->sprite->order; }
        });
    };
    if (scene_) consider(*scene_);  // painted in this order, as touchTarget looks
    consider(*persistent_);
    for (GameObject* o = top; o; o = o->parent()) {
        if (takesTouch(*o)) return nullptr;  // usable: not ours to answer
        bool laterButton = o->button && !o->button->enabled;
        bool laterItem = !o->tag.empty() && o->tag != "Untagged" && o->volume && o->volume->enabled;
        if (laterButton || laterItem) return o;
    }
    return nullptr;
}

GameObject* Game::touchTarget(Vec3 w) const {
    GameObject* best = nullptr;
    int bestOrder = 0;
    auto consider = [&](Scene& sc) {
        sc.forEachObject([&](GameObject* o) {
            if (!o->activeInHierarchy()) return;
            if (!takesTouch(*o)) return;
            if (o->volume && !o->volume->enabled && !(o->button && o->button->enabled)) return;
            if (!contains(*o, w)) return;
            int order = o->sprite ? o->sprite->order : -1000;
            if (!best || order >= bestOrder) { best = o; bestOrder = order; }
        });
    };
    // The same order the renderer paints in (current scene, then the surviving one, later
    // objects over earlier ones at equal order), so the finger takes what is drawn on top.
    if (scene_) consider(*scene_);
    consider(*persistent_);
    return best;
}

void Game::routeInput() {
    Input& in = input_;
    bool down = in.fingerDown, was = in.wasDown;
    in.wasDown = down;
    Vec3 w = camera_.screenToWorld(in.fingerScreen);
    auto each = [&](GameObject& o, auto fn) {
        for (size_t i = 0; i < o.behaviours().size(); ++i) {
            Behaviour* b = o.behaviours()[i].get();
            if (b->removed() || !b->enabled || !b->started()) continue;
            guardStep(*b, " touch", [&] { fn(*b); });
        }
    };
    if (down && !was) {
        GameObject* t = touchTarget(w);
        in.pressed = t ? t->id() : ObjectId{};
        in.pressedButton = t && t->button && t->button->enabled;
        if (t) {
            lastUsefulPress_ = time_;
            each(*t, [](Behaviour& b) { b.onPress(); });
        } else if (GameObject* later = answers_.refused ? notNowTarget(w) : nullptr) {
            guard("touch answer", [&] { answers_.refused(*later); });
        } else if (answers_.missed) {
            guard("touch answer", [&] { answers_.missed(w); });
        }
    } else if (down && was) {
        if (auto* t = resolve(in.pressed)) each(*t, [](Behaviour& b) { b.onDrag(); });
    } else if (!down && was) {
        GameObject* t = resolve(in.pressed);
        in.pressed = {};
        if (t) {
            each(*t, [](Behaviour& b) { b.onRelease(); });
            // A tap: pressed and released on the same enabled button.
            if (in.pressedButton && t->button && t->button->enabled && t->activeInHierarchy() && contains(*t, w)) {
                if (answers_.tapped) guard("touch answer", [&] { answers_.tapped(*t); });
                runButton(*t);
            }
        }
    }
}

void Game::updateBehaviours() {
    auto run = [&](Scene& sc) {
        sc.forEachScripted([&](GameObject* o) {
            if (o->behaviours().empty() || !o->activeInHierarchy()) return;
            for (size_t i = 0; i < o->behaviours().size(); ++i) {
                Behaviour* b = o->behaviours()[i].get();
                if (b->removed() || !b->enabled || !b->started()) continue;
                guardStep(*b, ".update", [&] { b->update(); });
                if (o->destroyed()) break;
            }
        });
    };
    run(*persistent_);
    if (scene_) run(*scene_);
}

void Game::stepAnimations(double dt) {
    auto run = [&](Scene& sc) {
        sc.forEachAnimated([&](GameObject* o) {
            if (o->sprite && o->sprite->playing && o->sprite->animator) o->sprite->animTime += dt;
            if (o->particles && o->particles->isPlaying()) o->particles->step(float(dt), o->worldPosition(), random_);
        });
    };
    run(*persistent_);
    if (scene_) run(*scene_);
}

// Sort and sweep on x: only pairs whose x ranges meet are tested. Entries are then told in
// the order of a plain pairwise loop over creation order, as scripts may rely on who hears
// first. The buffers live in the game, so a frame allocates nothing here.
void Game::stepVolumes() {
    if (!scene_) return;
    auto& boxes = volumeBoxes_;
    boxes.clear();
    uint32_t rank = 0;
    scene_->forEachWithVolume([&](GameObject* o) {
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
    std::sort(boxes.begin(), boxes.end(), [](const VolumeBox& a, const VolumeBox& b) { return a.x0 < b.x0; });
    auto& now = overlapsNext_;
    auto& entered = volumeEntered_;
    now.clear();
    entered.clear();
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1; ++j) {
            const VolumeBox *a = &boxes[i], *b = &boxes[j];
            if (a->y1 < b->y0 || b->y1 < a->y0) continue;
            if (b->rank < a->rank) std::swap(a, b);
            std::pair<ObjectId, ObjectId> key = std::minmax(a->o->id(), b->o->id());
            now.push_back(key);
            if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key))
                entered.push_back({a->rank, b->rank, a->o->id(), b->o->id()});
        }
    std::sort(now.begin(), now.end());
    std::swap(overlaps_, now);
    std::sort(entered.begin(), entered.end(), [](const VolumeEntry& x, const VolumeEntry& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    auto notify = [&](ObjectId self, ObjectId other) {
        GameObject* s = resolve(self);
        GameObject* o = resolve(other);
        if (!s || !o) return;
        // An earlier entry of this frame may have switched one of the two off.
        if (!s->volume || !s->volume->enabled || !o->volume || !o->volume->enabled) return;
        for (size_t i = 0; i < s->behaviours().size(); ++i) {
            Behaviour* b = s->behaviours()[i].get();
            if (b->removed() || !b->enabled || !b->started()) continue;
            guardStep(*b, ".enter", [&] { b->onTriggerEnter(*o); });
            if (!resolve(other)) return;
        }
    };
    for (const VolumeEntry& e : entered) {
        notify(e.a, e.b);
        notify(e.b, e.a);
    }
}

}  // namespace tb
