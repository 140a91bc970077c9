#include "platform/game.h"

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
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", 0)),
      art_(s_.artDir, s_.scenesDir) {}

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

Result<std::string> Game::sceneFile(const std::string& name) const {
    // The name becomes a path: nothing that could leave the scenes folder.
    if (!validSceneName(name)) return Error{"\"" + name + "\" is not a scene name (letters, digits, _ and - only)"};
    return (s_.scenesDir / (name + ".json")).string();
}

Status Game::readScene(const std::string& name, std::unique_ptr<Scene>& into) {
    auto file = sceneFile(name);
    if (!file) return Error{file.error()};
    auto data = SceneLoader::read(*file);
    if (!data) return Error{data.error()};
    into = std::make_unique<Scene>(*this, name, ++sceneSerial_);
    return SceneLoader::build(registry(), [this](Behaviour& b) { configureBehaviour(b); }, *into, *data, *file);
}

Result<std::unique_ptr<Scene>> Game::buildScene(const std::string& name, bool wake) {
    std::unique_ptr<Scene> sc;
    if (auto built = readScene(name, sc); !built) return Error{built.error()};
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
    if (auto built = readScene(name, scene_); !built) {
        log_.warning(std::string("cannot load scene \"") + name + "\": " + built.error());
        scene_ = std::move(old);  // stay where we are
        return;
    }
    if (old) {
        for (auto* o : old->objects())
            if (o->audio && o->audio->playing) stopSound(*o);
    }
    old.reset();  // its tweens and timers no longer resolve and are dropped
    triggers_.forget();
    input_.pressed = {};
    art_.index();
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
        if (parent) { up->parent_ = parent; parent->children_.push_back(up.get()); ++counters_.tree; }
        moved.push_back(std::move(up));
    }
    for (auto& m : moved) persistent_->adopt(std::move(m));
}

GameObject* Game::resolve(ObjectId id) const { return ScenePair{scene_, persistent_}.resolve(id); }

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

bool Game::openOwnPage(const std::string& section) {
    emit(TraceEvent("link").text("page", section));
    return s_.device->openOwnPage(section);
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
        guard_.failed(b.script, "." + b.op, e.what());
    }
    return ok;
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
        touch_.letGo();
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
    if (s_.settings) s_.settings->poll();  // a failed save is told when it fails
    if (adFrame()) return;
    clockAdvanced_ = false;
    if (!pending_.empty()) switchScene();
    time_ += dt;
    clockAdvanced_ = true;
    if (!scene_) return;
    scene_->runStarts(frame_);
    persistent_->runStarts(frame_);
    if (GameObject* tapped = touch_.route(time_)) runButton(*tapped);
    updateBehaviours();
    timers_.update(time_);
    ads_->deliver();
    tweens_.update(dt, frame_);
    stepAnimations(dt);
    triggers_.step();
    scene_->sweep();
    persistent_->sweep();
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

}  // namespace tb
