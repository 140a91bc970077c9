/*
 * Splits on in_: before the sounds are in, sources queue in waiting_ and a pause is only
 * remembered; afterwards calls go straight to out_.
 */
#include "web/page_audio.h"

#include <algorithm>

namespace tb::web {

void PageAudio::soundsIn() {
    if (in_) return;
    in_ = true;
    for (auto& s : waiting_) out_.playSource(s.key, s.clip, s.loop, s.volume);
    waiting_.clear();
    // out_ has not been told of a pause made while waiting, so it follows the sources.
    if (paused_) out_.pauseAll(true);
}

void PageAudio::playSource(const std::string& key, const std::string& clip, bool loop, float volume) {
    if (in_) return out_.playSource(key, clip, loop, volume);
    // One entry per key: a repeated request replaces the earlier one.
    stopSource(key);
    waiting_.push_back({key, clip, loop, volume});
}

void PageAudio::stopSource(const std::string& key) {
    if (in_) return out_.stopSource(key);
    std::erase_if(waiting_, [&](const Source& s) { return s.key == key; });
}

void PageAudio::playClip(const std::string& clip, float volume) {
    if (in_) out_.playClip(clip, volume);
}

void PageAudio::pauseAll(bool paused) {
    paused_ = paused;
    if (in_) out_.pauseAll(paused);
}

}  // namespace tb::web
