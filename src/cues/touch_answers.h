#pragma once
// Answers to touches that no scene script handles: a tap sound on every button, a small
// head-shake and a soft sound on what cannot be used yet, a wiggle, a puff and a sound on
// what is there to play with (`TouchPlay`), and the idle help.
#include "platform/math.h"

namespace tb {

class Game;
class TouchPlay;

/// Installs the answers and the idle help on this game; once, before the first scene.
void installTouchAnswers(Game& g);

/// What a press at this world point that met nothing usable plays with, or null.
TouchPlay* playTarget(Game& g, Vec3 world);

/// Clip names and the shake, shared with the tests.
inline constexpr const char* kTapClip = "tap";
inline constexpr const char* kNotNowClip = "notnow";
inline constexpr float kNotNowShake = 0.08f;  // local units, side to side
inline constexpr double kNotNowTime = 0.4;
inline constexpr float kWiggleAngle = 8;      // degrees about z, there and back
inline constexpr double kWiggleTime = 0.15;
inline constexpr float kPlayVolume = 0.6f;
inline constexpr int kPlayBurst = 10;

}  // namespace tb
