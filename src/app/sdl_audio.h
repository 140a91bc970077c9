#pragma once
// Sound through SDL_mixer: one channel per sound source, a shared pool for one-shot clips.
// In the window every clip is decoded ahead on a thread of its own (an OGG takes milliseconds
// to decode, the music tens of them), so no frame waits for one; a sound asked for before its
// clip is ready starts when it is. Spoken clips come from sounds/voice/LANG/ of the language in
// use (English where a language lacks one), every other clip from sounds/.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace tb::app {

class SdlAudio final : public tb::AudioOut {
public:
    using Warn = std::function<void(const std::string&)>;
    static constexpr int kChannels = 32;
    static constexpr int kSourceChannels = 16;  // the first ones, kept for sources

    /// Opens the audio device; without one it stays silent after one warning. With `ahead`,
    /// every clip of the sounds folder is decoded on a thread; else each on its first use.
    explicit SdlAudio(std::filesystem::path assetsDir, Warn warn = {}, bool ahead = false);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Restarts the source from the beginning when it already plays.
    void playSource(const std::string& channelKey, const std::string& clip, bool loop, float volume) override;
    void stopSource(const std::string& channelKey) override;
    void playClip(const std::string& clip, float volume) override;
    void pauseAll(bool paused) override;

    bool open() const { return open_; }
    /// Holds every playing sound where it is (the window lost focus), or lets them go on.
    void pause(bool on);
    bool paused() const { return paused_; }
    /// Silences everything without stopping it; sounds go on being started and stopped.
    void setMuted(bool on);
    bool muted() const { return muted_; }
    /// Volumes of the music, the voices (cheers, the welcome) and the effects, 0 to 1; sounds
    /// already playing follow at once.
    void setVolumes(float music, float voices, float effects);
    /// Which of the three a clip is: 0 music, 1 voices, 2 effects.
    static int kind(const std::string& clip);
    /// Channel playing this source, or -1.
    int sourceChannel(const std::string& channelKey) const;
    /// Once a frame: starts the sounds whose clips have been decoded since they were asked for.
    void pump();
    /// Waits until every clip is decoded (for tests and shutdown).
    void finishLoading();
    /// Speaks from this language's voice folder from now on: its clips are decoded on the
    /// loader's thread (with `ahead`), the old ones kept until the end as they may still play.
    void useVoice(const std::string& language);
    /// Where no thread is to be had: lists every clip of the sounds folder for decodeNext().
    void queueAll();
    /// Decodes the next queued clip on the caller's thread (between frames); false once none is left.
    bool decodeNext();
    const std::string& voiceName() const { return voice_; }

private:
    struct Later {
        std::string key, clip;  // key empty: a one-shot clip
        bool loop;
        float volume;
        uint64_t askedMs;
    };
    Mix_Chunk* chunk(const std::string& clip);
    /// The clip if decoded; false while it still is (the caller plays it later).
    bool ready(const std::string& clip, Mix_Chunk*& out);
    void start(const Later& l, Mix_Chunk* c);
    void load();
    /// Every clip file by clip name, the voice's over English over the plain sounds (`voiceOnly`:
    /// only the spoken ones).
    std::map<std::string, std::filesystem::path> clipFiles(bool voiceOnly) const;
    static std::map<std::string, std::filesystem::path> listClips(const std::filesystem::path& dir);
    /// Lists the plain sounds and every voice's folder, once.
    void listAll();
    void startLoading(const std::map<std::string, std::filesystem::path>& files, bool shortFirst);
    int channelFor(const std::string& key);
    void warn(const std::string& line);

    std::filesystem::path dir_;
    std::string voice_;
    std::vector<Mix_Chunk*> retired_;  // clips of an earlier voice
    // With `ahead`: the clips of sounds/ and of each voice folder, by clip name.
    std::map<std::string, std::filesystem::path> plain_;
    std::map<std::string, std::map<std::string, std::filesystem::path>> voices_;
    Warn warn_;
    bool ahead_ = false, open_ = false, startedAudio_ = false, paused_ = false, muted_ = false;
    float volumes_[3] = {1, 1, 1};
    float asked_[kChannels] = {};   // each channel's own volume, before its kind's
    int kindOf_[kChannels] = {};
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing, warned once
    std::unordered_map<std::string, int> sources_;
    std::vector<std::string> owner_;       // source key per reserved channel
    std::vector<uint64_t> started_;        // when each reserved channel last started
    uint64_t clock_ = 0;

    // The loader's side: clips it has yet to decode, and what it decoded (taken by ready()).
    std::mutex m_;
    std::vector<std::filesystem::path> toLoad_;
    std::unordered_map<std::string, Mix_Chunk*> loaded_;
    std::set<std::string> loading_;  // clip names the loader will still deliver
    std::vector<std::string> loadErrors_;
    bool stopLoading_ = false;
    std::vector<Later> later_;
    std::thread loader_;
};

}  // namespace tb::app
