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

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_values.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/trace_event.h"
#include "platform/missing_object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/timers.h"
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

/// What the game answers to touches beyond the scripts' own steps (the cues install them).
struct TouchAnswers {
    std::function<void(GameObject&)> tapped;   // a tap is about to run this button's operation
    std::function<void(GameObject&)> refused;  // a press on something that cannot be used now
    std::function<void(Vec3)> missed;          // a press that met neither: the world point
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
    /// Builds a scene from a file without starting it (checks, tools).
    std::unique_ptr<Scene> buildScene(const std::string& name, bool wake);
    /// The file of a scene; SceneError for a name that is not one.
    std::string sceneFile(const std::string& name) const;
    /// Moves the object (and its subtree) out of the scene so it survives scene loads.
    void keepAcrossScenes(GameObject& o);
    Scene& persistent() { return *persistent_; }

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
    template <class F> void guard(std::string_view who, std::string_view step, F&& fn) {
        try {
            fn();
        } catch (const MissingObject&) {
            // already warned; only this step ends
        } catch (const std::exception& e) {
            stepFailed(who, step, e.what());
        }
    }
    template <class F> void guard(std::string_view context, F&& fn) { guard(context, {}, std::forward<F>(fn)); }
    /// The same for a step of a behaviour, whose type is asked for only if the step fails: the
    /// frame's passes make this call for every behaviour.
    template <class B, class F> void guardStep(const B& b, std::string_view step, F&& fn) {
        try {
            fn();
        } catch (const MissingObject&) {
        } catch (const std::exception& e) {
            stepFailed(b.typeName(), step, e.what());
        }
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
    void quit();
    bool quitRequested() const { return quit_; }
    /// What a press at this screen point (virtual pixels) would reach, or null.
    GameObject* touchedAt(Vec2 screen) const { return touchTarget(camera_.screenToWorld(screen)); }
    /// Kiosk mode: the game's own quit does nothing (the parents' menu still can).
    void lockQuit(bool on) { quitLocked_ = on; }
    /// Runs a button's bound operation as a tap would.
    bool runButton(GameObject& o);

    // Touches the scripts never see.
    void setTouchAnswers(TouchAnswers a) { answers_ = std::move(a); }
    /// Simulated time of the last press that reached something usable (-1: none yet).
    double lastUsefulPress() const { return lastUsefulPress_; }
    /// Whether the object takes a press now: an enabled button or a touch-handling script.
    bool takesTouch(const GameObject& o) const;
    /// The visible object drawn topmost under the point, when it (or an object it belongs to)
    /// could be touched at another time: a disabled button, or a tagged item with its volume
    /// on and no drag yet. Null otherwise.
    GameObject* notNowTarget(Vec3 world) const;

    // Sprites loaded by name.
    /// Whether the picture exists; with no art folder at all every name counts as present.
    bool hasArt(std::string_view name) const;
    /// Gives the sprite this picture; a missing picture leaves it empty (nothing drawn). False then.
    bool loadSprite(GameObject& o, std::string_view name);

private:
    void stepFailed(std::string_view who, std::string_view step, const char* what);
    void switchScene();
    void awakeAll(const std::vector<GameObject*>& objs);
    void playAwakeSounds(const std::vector<GameObject*>& objs);
    void routeInput();
    bool adFrame();
    void updateBehaviours();
    void stepAnimations(double dt);
    void stepVolumes();
    GameObject* touchTarget(Vec3 world) const;
    bool contains(const GameObject& o, Vec3 world) const;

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
    TweenSystem tweens_;
    TimerSystem timers_;
    std::unique_ptr<Scene> scene_, persistent_;
    std::string pending_;
    uint32_t sceneSerial_ = 1;
    double time_ = 0, dt_ = 0;
    uint64_t frame_ = 0;
    bool clockAdvanced_ = true;  // false during a scene load, before this frame's clock step
    friend class TweenSystem;
    bool quit_ = false, quitLocked_ = false;
    GameValues values_;
    std::unordered_map<std::string, std::pair<Behaviour*, std::weak_ptr<void>>> instances_;
    // Trigger volumes: pairs overlapping last frame (sorted) and buffers kept between frames.
    struct VolumeBox { GameObject* o; uint32_t rank; float x0, y0, x1, y1; };
    struct VolumeEntry { uint32_t first, second; ObjectId a, b; };
    std::vector<std::pair<ObjectId, ObjectId>> overlaps_, overlapsNext_;
    std::vector<VolumeBox> volumeBoxes_;
    std::vector<VolumeEntry> volumeEntered_;
    void indexArt() const;
    mutable bool artIndexed_ = false, artEverywhere_ = false;
    struct TextHash {
        using is_transparent = void;  // looked up by view: a name put together in play stays on the stack
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_set<std::string, TextHash, std::equal_to<>> artNames_;  // "name" or "folder/name", no extension
    EventSink sink_;
    TouchAnswers answers_;
    double lastUsefulPress_ = -1;
};

}  // namespace tb
