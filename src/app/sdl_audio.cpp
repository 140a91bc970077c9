/*
 * Turns clip names into decoded chunks and chunks into sounds on mixer channels. playSource() and
 * playClip() ask ready() for the chunk and pass it to start(), or park the request in later_ for
 * pump() to retry. Chunks come from the loader thread through loaded_, or from chunk() on the
 * caller's thread, and are played from chunks_, where a null marks a clip that cannot play. The
 * lists shared with the loader may be rebuilt only after that thread is joined.
 */
#include "app/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <iostream>
#include <system_error>

#include "platform/language.h"

namespace fs = std::filesystem;

namespace tb::app {

namespace {
constexpr int kClipGroup = 1;
// Clamped first because Mix_Volume takes a negative value as a query and would leave the channel
// as it was. With MIX_MAX_VOLUME at 128, 0.3 gives 38.4, so 38, and 1.5 gives 128.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(fs::path assetsDir, Warn warn, bool ahead)
    : dir_(std::move(assetsDir)), voice_(tb::voice()), warn_(std::move(warn)),
      owner_(kSourceChannels), started_(kSourceChannels, 0) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Needs this->, as plain warn is the constructor's parameter, already moved from.
            this->warn(std::string("no audio, playing silent: ") + SDL_GetError());
            return;
        }
        startedAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        this->warn(std::string("no audio device, playing silent: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kSourceChannels);
    // Channels 16 to 31 form the one-shot group, so start() can search it without touching a
    // source's channel.
    Mix_GroupChannels(kSourceChannels, kChannels - 1, kClipGroup);
    // Set only once the device is open, so useVoice() on a silent object starts no thread.
    ahead_ = ahead;
    if (!ahead) return;
    listAll();
    startLoading(clipFiles(false), true);
}

// Listed once: a change of voice later reads no folder in its frame.
void SdlAudio::listAll() {
    plain_ = listClips(dir_ / "sounds");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir_ / "sounds" / "voice", ec))
        if (e.is_directory(ec)) voices_[e.path().filename().string()] = listClips(e.path());
}

void SdlAudio::queueAll() {
    if (!open_ || loader_.joinable()) return;  // the thread has its own list
    if (plain_.empty()) listAll();
    toLoad_.clear();
    for (auto& [name, path] : clipFiles(false)) toLoad_.push_back(path);
    // Taken from the back: the short ones first, the long music a moment later.
    std::sort(toLoad_.begin(), toLoad_.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code e1, e2;
        return fs::file_size(a, e1) > fs::file_size(b, e2);
    });
}

bool SdlAudio::decodeNext() {
    if (loader_.joinable()) return false;
    // Passes over clips already in chunks_ and reads at most one new clip a call.
    while (!toLoad_.empty()) {
        // Only the name is taken from the queued path: chunk() looks the file up again, so a voice
        // changed since queueAll() is respected.
        std::string clip = toLoad_.back().stem().string();
        toLoad_.pop_back();
        if (chunks_.count(clip)) continue;  // asked for in a frame already
        chunk(clip);
        break;
    }
    return !toLoad_.empty();
}

std::map<std::string, fs::path> SdlAudio::listClips(const fs::path& dir) {
    // One file per clip (.ogg before .wav, as chunk() picks).
    std::map<std::string, fs::path> here;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string ext = e.path().extension().string(), name = e.path().stem().string();
        // The .ogg wins in whatever order the folder is read: it overwrites a .wav, while a .wav
        // is taken only if the name is free.
        if ((ext == ".ogg" || ext == ".wav") && e.is_regular_file(ec) && (!here.count(name) || ext == ".ogg"))
            here[name] = e.path();
    }
    return here;
}

std::map<std::string, fs::path> SdlAudio::clipFiles(bool voiceOnly) const {
    std::map<std::string, fs::path> files;
    auto take = [&files](const std::map<std::string, fs::path>& some) {
        for (auto& [name, path] : some) files[name] = path;
    };
    if (!voiceOnly) take(plain_);
    // The last one taken wins, so with voice "fr" a clip found in both folders comes from "fr".
    // This must agree with the search order in chunk().
    for (const std::string& v : {std::string("en"), voice_})
        if (auto it = voices_.find(v); it != voices_.end()) take(it->second);
    return files;
}

// Needs loader_ joined or never started: assigning over a joinable std::thread ends the program,
// and the lists are filled here without the lock. loading_ is complete before the thread starts,
// so ready() can tell a clip still to come from one that was not listed.
void SdlAudio::startLoading(const std::map<std::string, fs::path>& files, bool shortFirst) {
    toLoad_.clear();
    for (auto& [name, path] : files) {
        toLoad_.push_back(path);
        loading_.insert(name);
    }
    // The short ones first: they are the taps and cheers of the first seconds; the long music
    // comes a moment later.
    if (shortFirst) std::sort(toLoad_.begin(), toLoad_.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code e1, e2;
        return fs::file_size(a, e1) < fs::file_size(b, e2);
    });
    if (!toLoad_.empty()) loader_ = std::thread([this] { load(); });
}

void SdlAudio::load() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);  // on two cores the game's own thread comes first
    // toLoad_ is read without the lock because it is not changed while loader_ is joinable. The
    // stop flag is checked before each file, so the destructor waits for one decode at most.
    for (const fs::path& file : toLoad_) {
        {
            std::lock_guard lock(m_);
            if (stopLoading_) return;
        }
        // Decoding touches no channel and no state of the mixer's own: safe beside playback.
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        std::lock_guard lock(m_);
        // SDL keeps its error text per thread, so it is read here and queued for ready() to
        // report.
        if (!c) loadErrors_.push_back("cannot read the sound " + file.string() + ": " + Mix_GetError());
        // Stored and struck from loading_ under one lock, so ready() cannot find the clip in
        // neither. A failed clip is stored as null.
        loaded_[file.stem().string()] = c;
        loading_.erase(file.stem().string());
    }
}

void SdlAudio::finishLoading() {
    if (loader_.joinable()) loader_.join();
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(m_);
        stopLoading_ = true;
    }
    // Joined before anything is freed, as the loader still writes loaded_ and calls the mixer.
    finishLoading();
    for (auto& [name, c] : loaded_)
        if (c) Mix_FreeChunk(c);
    if (open_) Mix_HaltChannel(-1);
    for (Mix_Chunk* c : retired_) Mix_FreeChunk(c);
    // Without a device chunk() loads nothing, so chunks_ then holds only nulls.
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

void SdlAudio::useVoice(const std::string& language) {
    if (language == voice_) return;
    // Waits for the rest of the loader's list; after that loaded_ and toLoad_ can be changed
    // without the lock.
    finishLoading();
    voice_ = language;
    if (!ahead_) {
        // Each clip is read on its first use: they all are again, from the new voice where it has one.
        for (auto& [name, c] : chunks_)
            if (c) retired_.push_back(c);
        chunks_.clear();
        return;
    }
    auto files = clipFiles(true);
    for (auto& [name, path] : files) {
        if (auto it = chunks_.find(name); it != chunks_.end()) {
            if (it->second) retired_.push_back(it->second);
            chunks_.erase(it);
        }
        if (auto it = loaded_.find(name); it != loaded_.end()) {
            // Freed at once, unlike those from chunks_: a clip still in loaded_ was never given to
            // a channel.
            if (it->second) Mix_FreeChunk(it->second);
            loaded_.erase(it);
        }
    }
    if (open_) startLoading(files, false);
}

// Reads a clip on the caller's thread. The folder counts before the extension, so a .wav of the
// voice beats an English .ogg. The result is stored even when null, so a missing file is not
// searched for on each request.
Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    std::error_code ec;
    fs::path file;
    for (const fs::path& dir : {dir_ / "sounds" / "voice" / voice_, dir_ / "sounds" / "voice" / "en", dir_ / "sounds"}) {
        for (const char* ext : {".ogg", ".wav"}) {
            fs::path f = dir / (clip + ext);
            if (fs::is_regular_file(f, ec)) { file = f; break; }
        }
        if (!file.empty()) break;
    }
    Mix_Chunk* c = nullptr;
    if (file.empty()) warn("missing sound \"" + clip + "\" (no " + (dir_ / "sounds" / (clip + ".ogg")).string() + ")");
    else if (open_ && !(c = Mix_LoadWAV(file.c_str()))) warn("cannot read the sound " + file.string() + ": " + Mix_GetError());
    return chunks_[clip] = c;
}

bool SdlAudio::ready(const std::string& clip, Mix_Chunk*& out) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) {
        out = it->second;
        return true;
    }
    // Still true after load() has returned, until finishLoading() joins it, so finished clips go
    // on being collected here.
    if (loader_.joinable()) {
        std::vector<std::string> errors;
        bool waiting = false;
        {
            std::lock_guard lock(m_);
            errors.swap(loadErrors_);
            if (auto it = loaded_.find(clip); it != loaded_.end()) {
                chunks_[clip] = it->second;
                loaded_.erase(it);
            } else {
                waiting = loading_.count(clip) > 0;
            }
        }
        // Reported after the lock is released, so a slow warn_ callback does not hold up the
        // loader.
        for (auto& e : errors) warn(e);
        if (waiting) return false;
    }
    out = chunk(clip);  // not in the folder when the loader started: warns once
    return true;
}

void SdlAudio::start(const Later& l, Mix_Chunk* c) {
    if (!c) return;
    if (l.key.empty()) {
        int ch = Mix_GroupAvailable(kClipGroup);
        // Negative when all sixteen are busy: the one playing longest is cut off for the new clip.
        if (ch < 0) {
            ch = Mix_GroupOldest(kClipGroup);
            if (ch < 0) return;
            Mix_HaltChannel(ch);
        }
        // The asked volume is kept unscaled so setVolumes() can work from it again: 0.5 asked with
        // its kind at 0.4 gives 0.2, or 25.6 of 128, set as 26.
        asked_[ch] = l.volume, kindOf_[ch] = kind(l.clip);
        Mix_Volume(ch, mixVolume(l.volume * volumes_[kindOf_[ch]]));
        Mix_PlayChannel(ch, c, 0);
        return;
    }
    int ch = channelFor(l.key);
    Mix_HaltChannel(ch);
    asked_[ch] = l.volume, kindOf_[ch] = kind(l.clip);
    Mix_Volume(ch, mixVolume(l.volume * volumes_[kindOf_[ch]]));
    // A counter rather than a time, so two starts in the same millisecond still have an order for
    // channelFor().
    started_[ch] = ++clock_;
    Mix_PlayChannel(ch, c, l.loop ? -1 : 0);
}

int SdlAudio::kind(const std::string& clip) {
    if (clip == "music") return 0;
    // rfind at 0 is a prefix test: "cheer2" is a voice, but "winner" is an effect.
    if (clip.rfind("cheer", 0) == 0 || clip == "welcome" || clip == "win") return 1;
    return 2;
}

void SdlAudio::setVolumes(float music, float voices, float effects) {
    volumes_[0] = music, volumes_[1] = voices, volumes_[2] = effects;
    if (!open_) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch)) Mix_Volume(ch, mixVolume(asked_[ch] * volumes_[kindOf_[ch]]));
}

void SdlAudio::pump() {
    if (later_.empty()) return;
    // A one-shot answer to a tap that comes this late no longer belongs to the tap.
    constexpr uint64_t kClipPatienceMs = 500;
    uint64_t now = SDL_GetTicks64();
    // A source waits as long as its clip takes. A one-shot asked for at 1000 ms and still not
    // ready is kept at 1500 and dropped at 1501.
    std::erase_if(later_, [&](const Later& l) {
        Mix_Chunk* c = nullptr;
        if (!ready(l.clip, c)) return l.key.empty() && now - l.askedMs > kClipPatienceMs;
        start(l, c);
        return true;
    });
}

int SdlAudio::sourceChannel(const std::string& key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? -1 : it->second;
}

// A key keeps its channel after its sound ends or is stopped, until another key takes it.
int SdlAudio::channelFor(const std::string& key) {
    if (auto it = sources_.find(key); it != sources_.end()) return it->second;
    // A channel no source has, else one that went quiet, else the one started longest ago.
    int pick = -1;
    for (int i = 0; i < kSourceChannels && pick < 0; ++i)
        if (owner_[i].empty()) pick = i;
    for (int i = 0; i < kSourceChannels && pick < 0; ++i)
        if (!Mix_Playing(i)) pick = i;
    if (pick < 0) pick = int(std::min_element(started_.begin(), started_.end()) - started_.begin());
    // The old owner loses its entry, so stopping it later cannot halt the new owner's sound.
    if (!owner_[pick].empty()) sources_.erase(owner_[pick]);
    owner_[pick] = key;
    sources_[key] = pick;
    return pick;
}

void SdlAudio::playSource(const std::string& key, const std::string& clip, bool loop, float volume) {
    if (!open_) return;
    // The newest request for a key replaces a waiting one, else pump() would start both in turn.
    std::erase_if(later_, [&](const Later& l) { return l.key == key; });
    Later l{key, clip, loop, volume, SDL_GetTicks64()};
    Mix_Chunk* c = nullptr;
    if (ready(clip, c)) start(l, c);
    else later_.push_back(std::move(l));
}

void SdlAudio::stopSource(const std::string& key) {
    if (!open_) return;
    // A waiting request goes too, or the sound would start after being stopped.
    std::erase_if(later_, [&](const Later& l) { return l.key == key; });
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
    // The master volume leaves each channel's own volume alone, so unmuting has nothing to
    // recompute.
    if (open_) Mix_MasterVolume(on ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::playClip(const std::string& clip, float volume) {
    if (!open_) return;
    // The empty key sends start() to the shared pool and lets pump() drop the request when it
    // waits too long.
    Later l{{}, clip, false, volume, SDL_GetTicks64()};
    Mix_Chunk* c = nullptr;
    if (ready(clip, c)) start(l, c);
    else later_.push_back(std::move(l));
}

void SdlAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace tb::app
