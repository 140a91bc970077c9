/*
 * Two scripts register themselves with the game in awake, each under its own fixed key, and the
 * static instance() lookups read them back. The voice script overwrites the entry each time one
 * awakes, while the music script leaves a living first holder in place.
 */
#include "kitchen/sound_manager.h"

#include "platform/game.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace tb {

namespace {
constexpr const char* kManagerKey = "SoundManager";
constexpr const char* kMusicKey = "BgSoundController";
}  // namespace

void SoundManager::configure(const Fields& f) {
    effectSource = f.text("effectSource", effectSource);
    loopSource = f.text("loopSource", loopSource);
    arrayOfCheerUps = f.texts("arrayOfCheerUps");
    LetsPlay = f.text("LetsPlay", LetsPlay);
}

// Before any start step of the scene, so scene scripts may speak from their first step.
void SoundManager::awake() { game().setInstance(kManagerKey, this); }

SoundManager* SoundManager::instance(Game& g) { return dynamic_cast<SoundManager*>(g.instance(kManagerKey)); }

void SoundManager::PlayEffect(const std::string& clip) {
    if (clip.empty()) return;
    float volume = 1;
    // The effect source only lends its volume. If the object or its audio part is missing, the
    // clip plays at volume 1.
    if (auto* src = find(effectSource); src && src->audio) volume = src->audio->volume;
    game().playClip(clip, volume);
}

void SoundManager::PlayLoop(const std::string& clip) {
    // Unlike PlayEffect, a missing source object ends the calling step here, because need throws.
    GameObject& src = need(loopSource);
    if (!src.audio) src.audio = AudioSource{};
    src.audio->clip = clip;
    src.audio->loop = true;
    game().playSound(src);
}

void SoundManager::StopLoop() {
    GameObject& src = need(loopSource);
    if (!src.audio) return;
    game().stopSound(src);
    src.audio->clip.clear();
}

void BgSoundController::awake() {
    Game& g = game();
    // If the registered object is already destroyed, this one takes over as the music object.
    if (auto* first = instance(g); first && first != this && !first->object().destroyed()) {
        // Already playing from an earlier scene: this copy goes before its music starts.
        object().scene().destroy(object());
        return;
    }
    g.setInstance(kMusicKey, this);
    g.keepAcrossScenes(object());
}

BgSoundController* BgSoundController::instance(Game& g) {
    return dynamic_cast<BgSoundController*>(g.instance(kMusicKey));
}

}  // namespace tb
