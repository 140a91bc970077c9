#pragma once
// What a child may touch for fun while a step waits: a decoration, or a station that is busy.
// It is data only (a script with fields, set by the scene files); it takes no touch itself, so
// whatever the scene does with touches comes first and the touch answers play it only when a
// press met nothing usable. Fields:
//   "answer": "wiggle" (a decoration), "bubbles", "sparkles" or "sizzle";
//   "while":  sound objects; the answer holds only while one of them plays (a busy station);
//   "size", "offset": its touch area, for what is painted into a background (default: its picture);
//   "order":  where that area lies among the pictures (default: its picture's order, else 0).
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace tb {

enum class PlayAnswer { Wiggle, Bubbles, Sparkles, Sizzle };

/// The sound and the look of each answer.
struct PlayLook {
    PlayAnswer answer;
    const char* name;  // as "answer" names it
    const char* clip;
    const char* burst;  // the persistent emitter the touch answers make for it
};
inline constexpr PlayLook kPlayLooks[] = {
    {PlayAnswer::Wiggle, "wiggle", "boing", "PlaySparkle"},
    {PlayAnswer::Bubbles, "bubbles", "bubbles", "PlayBubbles"},
    {PlayAnswer::Sparkles, "sparkles", "twinkle", "PlaySparkle"},
    {PlayAnswer::Sizzle, "sizzle", "crackle", "PlaySteam"},
};
const PlayLook& playLook(PlayAnswer a);

class TouchPlay : public Behaviour {
public:
    std::string_view typeName() const override { return "TouchPlay"; }
    void configure(const Fields& f) override;

    /// Whether the answer holds now (a busy station only while its sound plays).
    bool live() const;
    /// Whether the world point lies in its touch area.
    bool covers(Vec3 world) const;
    /// Its place among the pictures.
    int order() const;

    PlayAnswer answer = PlayAnswer::Wiggle;
    std::vector<ObjectId> whilePlaying;
    Vec2 size{}, offset{};
    bool hasSize = false, hasOrder = false;
    int order_ = 0;
};

}  // namespace tb
