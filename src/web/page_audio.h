#pragma once
// The game's sound while the page's second data package (every sound) is still coming: a clip
// asked for then is let go, a source is kept and started once the sounds are in. Without it a
// sound looked up too early would be missing for the rest of the visit.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace tb::web {

class PageAudio final : public tb::AudioOut {
public:
    explicit PageAudio(tb::AudioOut& out) : out_(out) {}

    /// The sounds are in: the sources asked for meanwhile start now.
    void soundsIn();
    bool in() const { return in_; }

    void playSource(const std::string& channelKey, const std::string& clip, bool loop, float volume) override;
    void stopSource(const std::string& channelKey) override;
    void playClip(const std::string& clip, float volume) override;
    void pauseAll(bool paused) override;

private:
    struct Source {
        std::string key, clip;
        bool loop;
        float volume;
    };
    tb::AudioOut& out_;
    bool in_ = false;
    bool paused_ = false;
    std::vector<Source> waiting_;
};

}  // namespace tb::web
