#pragma once
// Sound through SDL_mixer: one channel per sound source, a shared pool for one-shot clips.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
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

    /// Opens the audio device; without one it stays silent after one warning.
    explicit SdlAudio(std::filesystem::path assetsDir, Warn warn = {});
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
    /// Channel playing this source, or -1.
    int sourceChannel(const std::string& channelKey) const;

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelFor(const std::string& key);
    void warn(const std::string& line);

    std::filesystem::path dir_;
    Warn warn_;
    bool open_ = false, startedAudio_ = false, paused_ = false, muted_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: missing, warned once
    std::unordered_map<std::string, int> sources_;
    std::vector<std::string> owner_;       // source key per reserved channel
    std::vector<uint64_t> started_;        // when each reserved channel last started
    uint64_t clock_ = 0;
};

}  // namespace tb::app
