#pragma once
// Where sound goes: the SDL mixer in the window, nowhere (but the trace) when headless.
#include <string>

namespace tb {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// A named sound object's source: `channelKey` identifies the source so it can be stopped.
    virtual void playSource(const std::string& channelKey, const std::string& clip, bool loop, float volume) = 0;
    virtual void stopSource(const std::string& channelKey) = 0;
    /// One-shot clip mixed over whatever sounds.
    virtual void playClip(const std::string& clip, float volume) = 0;
    /// Everything that sounds holds still (a full-screen ad) and goes on where it was.
    virtual void pauseAll(bool paused) {}
};

class SilentAudio final : public AudioOut {
public:
    void playSource(const std::string&, const std::string&, bool, float) override {}
    void stopSource(const std::string&) override {}
    void playClip(const std::string&, float) override {}
};

}  // namespace tb
