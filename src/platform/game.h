#pragma once
// The engine: owns the current scene, the services, and the order of one frame.
//
// Frame order (see README "Frame order"):
//   1. a scene load asked for during the last frame is applied: the old scene ends with all its
//      tweens and timers, the new one is built, awake runs, then start runs for all its scripts;
//   2. the clock advances by the frame time;
//   3. behaviours attached during the last frame start;
//   4. input: press on the topmost touchable object, the drag step while held, release, taps;
//   5. behaviour updates;
//   6. timers and timed routines that are due, then due ads service events;
//   7. tweens made before this frame advance, values first, completions after;
//   8. frame animations and particles;
//   9. trigger volumes: entries for pairs that overlap now and did not last frame;
//  10. destroyed objects and removed behaviours are freed.
// While a full-screen ad shows it takes the finger; while it pauses the game, a frame only moves
// the ads service on: the clock, scene loads, scripts, tweens and sounds stand still.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art_index.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_values.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/trace_event.h"
#include "platform/missing_object.h"
#include "platform/random.h"
#include "platform/result.h"
#include "platform/scene.h"
#include "platform/scene_pair.h"
#include "platform/step_guard.h"
#include "platform/timers.h"
#include "platform/touch_router.h"
#include "platform/trigger_pass.h"
#include "platform/tree_counters.h"
#include "platform/tween.h"

namespace tb {

class AdsService;
class Behaviour;
class Device;
class SimulatedAds;
class ScriptRegistry;
class Settings;

struct GameServices {
    ScriptRegistry* registry = nullptr;
    Settings* settings = nullptr;
    Device* device = nullptr;
    AudioOut* audio = nullptr;           // null: silent
    std::filesystem::path scenesDir;     // where "<name>.json" scene files live
    std::filesystem::path artDir;        // "<name>.svg|png" pictures; empty: <scenesDir>/../assets/art
    uint64_t seed = 1;
    AdsService* ads = nullptr;           // null: the game's own stand-in (SimulatedAds)
};

class Game {
public:
    explicit Game(GameServices s);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Scenes.
    /// Loaded at the start of the next frame, as scene loads do.
    void loadScene(const std::string& name);
    Scene* scene() const { return scene_.get(); }
    const std::string& sceneName() const;
    /// Changes whenever a scene is built (the front end prepares its pictures then).
    uint32_t sceneSerial() const { return sceneSerial_; }
    std::string pendingScene() const { return pending_; }
    /// Builds a scene from a file without starting it (checks, tools); the error names the
    /// file, the object and the field.
    Result<std::unique_ptr<Scene>> buildScene(const std::string& name, bool wake);
    /// The file of a scene; an error for a name that is not one.
    Result<std::string> sceneFile(const std::string& name) const;
    /// Moves the object (and its subtree) out of the scene so it survives scene loads.
    void keepAcrossScenes(GameObject& o);
    Scene& persistent() { return *persistent_; }
    /// What marks this game's object tree changed (its own: never shared with another game).
    TreeCounters& treeCounters() { return counters_; }

    // Objects across the current and the surviving scene.
    GameObject* resolve(ObjectId id) const;
    GameObject* find(std::string_view name) const;
    /// Strict lookup: a missing object logs one warning naming it and the scene, and throws
    /// MissingObject so only the current step ends.
    GameObject& need(std::string_view name) const;
    /// Adds and configures a script by type name; starts on the next frame.
    Behaviour* attach(GameObject& o, std::string_view type);
    void configureBehaviour(Behaviour& b);

    // The frame.
    void frame(double dt);
    double time() const { return time_; }
    double deltaTime() const { return dt_; }
    uint64_t frameCount() const { return frame_; }
    /// Runs a step; a missing object or any error ends only this step, with a warning.
    template <class F> void guard(std::string_view who, std::string_view step, F&& fn) { guard_.run(who, step, std::forward<F>(fn)); }
    template <class F> void guard(std::string_view context, F&& fn) { guard_.run(context, {}, std::forward<F>(fn)); }
    /// The same for a step of a behaviour, whose type is asked for only if the step fails: the
    /// frame's passes make this call for every behaviour.
    template <class B, class F> void guardStep(const B& b, std::string_view step, F&& fn) {
        guard_.runStep(b, step, std::forward<F>(fn));
    }

    // Services.
    ScriptRegistry& registry() const { return *s_.registry; }
    Settings& settings() const { return *s_.settings; }
    Device& device() const { return *s_.device; }
    AudioOut& audio() const { return *audio_; }
    AdsService& ads() const { return *ads_; }
    /// Reseeds the game's random numbers and the stand-in ads service's own stream.
    void reseed(uint64_t seed);
    /// A full-screen ad holds the game still.
    bool pausedByAd() const { return adPaused_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Camera& camera() { return camera_; }
    Input& input() { return input_; }
    TweenSystem& tweens() { return tweens_; }
    TimerSystem& timers() { return timers_; }

    /// Process-wide integers shared by all scenes (dish index, level number, flags).
    int& value(std::string_view key) { return values_[key]; }
    /// Process-wide "instance" references (sound manager, music, ads layer).
    void setInstance(const std::string& key, Behaviour* b);
    Behaviour* instance(const std::string& key) const;

    // Events for the trace (scene, sound, clip, particles, button, setting, ads, link, quit).
    using EventSink = std::function<void(const TraceEvent&)>;
    void setEventSink(EventSink s) { sink_ = std::move(s); }
    void emit(const TraceEvent& ev) { if (sink_) sink_(ev); }

    // Helpers that keep the trace in step with what scripts do.
    void playSound(GameObject& o);
    void stopSound(GameObject& o);
    void playClip(const std::string& clip, float volume = 1);
    void playParticles(GameObject& o);
    void stopParticles(GameObject& o);
    void setButtonEnabled(GameObject& o, bool on);
    void setSetting(const std::string& key, int v);
    bool openLink(const std::string& url);
    /// The game's own page at a section (Device::ownPageLink): no address comes from scene data.
    bool openOwnPage(const std::string& section);
    void quit();
    bool quitRequested() const { return quit_; }
    /// What a press at this screen point (virtual pixels) would reach, or null.
    GameObject* touchedAt(Vec2 screen) const { return touch_.target(camera_.screenToWorld(screen)); }
    /// Kiosk mode: the game's own quit does nothing (the parents' menu still can).
    void lockQuit(bool on) { quitLocked_ = on; }
    /// Runs a button's bound operation as a tap would.
    bool runButton(GameObject& o);

    // Touches the scripts never see.
    void setTouchAnswers(TouchAnswers a) { touch_.setAnswers(std::move(a)); }
    double lastUsefulPress() const { return touch_.lastUsefulPress(); }
    bool takesTouch(const GameObject& o) const { return TouchRouter::takesTouch(o); }
    GameObject* notNowTarget(Vec3 world) const { return touch_.notNowTarget(world); }

    // Sprites loaded by name.
    /// Whether the picture exists; with no art folder at all every name counts as present.
    bool hasArt(std::string_view name) const { return art_.has(name); }
    /// Gives the sprite this picture; a missing picture leaves it empty (nothing drawn). False then.
    bool loadSprite(GameObject& o, std::string_view name);

private:
    /// Reads and builds a scene into `into` (made current first, when the caller passes `scene_`,
    /// so lookups while it is built find it).
    Status readScene(const std::string& name, std::unique_ptr<Scene>& into);
    void switchScene();
    void awakeAll(const std::vector<GameObject*>& objs);
    void playAwakeSounds(const std::vector<GameObject*>& objs);
    bool adFrame();
    void updateBehaviours();
    void stepAnimations(double dt);

    GameServices s_;
    std::unique_ptr<AudioOut> silent_;
    AudioOut* audio_;
    std::unique_ptr<SimulatedAds> ownAds_;
    AdsService* ads_;
    bool adCovered_ = false, adPaused_ = false;
    Log log_;
    Random random_;
    Camera camera_;
    Input input_;
    TreeCounters counters_;  // before everything that holds objects
    TweenSystem tweens_;
    TimerSystem timers_;
    std::unique_ptr<Scene> scene_, persistent_;
    StepGuard guard_{log_, scene_};
    TouchRouter touch_{ScenePair{scene_, persistent_}, guard_, input_, camera_};
    TriggerPass triggers_{ScenePair{scene_, persistent_}, guard_};
    ArtIndex art_;
    std::string pending_;
    uint32_t sceneSerial_ = 1;
    double time_ = 0, dt_ = 0;
    uint64_t frame_ = 0;
    bool clockAdvanced_ = true;  // false during a scene load, before this frame's clock step
    friend class TweenSystem;
    bool quit_ = false, quitLocked_ = false;
    GameValues values_;
    std::unordered_map<std::string, std::pair<Behaviour*, std::weak_ptr<void>>> instances_;
    EventSink sink_;
};

}  // namespace tb
