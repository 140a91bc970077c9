#include "app/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace tb::app {

namespace {
constexpr int kClipGroup = 1;
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(fs::path assetsDir, Warn warn)
    : dir_(std::move(assetsDir)), warn_(std::move(warn)),
      owner_(kSourceChannels), started_(kSourceChannels, 0) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            this->warn(std::string("no audio, playing silent: ") + SDL_GetError());
            return;
        }
        startedAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        this->warn(std::string("no audio device, playing silent: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kSourceChannels, kChannels - 1, kClipGroup);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::warn(const std::string& line) {
    if (warn_) warn_(line);
    else std::cerr << "warning: " << line << '\n';
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    std::error_code ec;
    fs::path file;
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path f = dir_ / "sounds" / (clip + ext);
        if (fs::exists(f, ec)) { file = f; break; }
    }
    Mix_Chunk* c = nullptr;
    if (file.empty()) warn("missing sound \"" + clip + "\" (no " + (dir_ / "sounds" / (clip + ".ogg")).string() + ")");
    else if (open_ && !(c = Mix_LoadWAV(file.c_str()))) warn("cannot read the sound " + file.string() + ": " + Mix_GetError());
    return chunks_[clip] = c;
}

int SdlAudio::sourceChannel(const std::string& key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? -1 : it->second;
}

int SdlAudio::channelFor(const std::string& key) {
    if (auto it = sources_.find(key); it != sources_.end()) return it->second;
    // A channel no source has, else one that went quiet, else the one started longest ago.
    int pick = -1;
    for (int i = 0; i < kSourceChannels && pick < 0; ++i)
        if (owner_[i].empty()) pick = i;
    for (int i = 0; i < kSourceChannels && pick < 0; ++i)
        if (!Mix_Playing(i)) pick = i;
    if (pick < 0) pick = int(std::min_element(started_.begin(), started_.end()) - started_.begin());
    if (!owner_[pick].empty()) sources_.erase(owner_[pick]);
    owner_[pick] = key;
    sources_[key] = pick;
    return pick;
}

void SdlAudio::playSource(const std::string& key, const std::string& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!open_ || !c) return;
    int ch = channelFor(key);
    Mix_HaltChannel(ch);
    Mix_Volume(ch, mixVolume(volume));
    started_[ch] = ++clock_;
    Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void SdlAudio::stopSource(const std::string& key) {
    if (!open_) return;
    if (int ch = sourceChannel(key); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudio::pause(bool on) {
    paused_ = on;
    if (!open_) return;
    if (on) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudio::setMuted(bool on) {
    muted_ = on;
    if (open_) Mix_MasterVolume(on ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::playClip(const std::string& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!open_ || !c) return;
    int ch = Mix_GroupAvailable(kClipGroup);
    if (ch < 0) {
        ch = Mix_GroupOldest(kClipGroup);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, c, 0);
}

void SdlAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace tb::app
