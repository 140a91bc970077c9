#pragma once
// Answers to touches that no scene script handles: a tap sound on every button, a small
// head-shake and a soft sound on what cannot be used yet, and the idle help.
namespace tb {

class Game;

/// Installs the answers and the idle help on this game; once, before the first scene.
void installTouchAnswers(Game& g);

/// Clip names and the shake, shared with the tests.
inline constexpr const char* kTapClip = "tap";
inline constexpr const char* kNotNowClip = "notnow";
inline constexpr float kNotNowShake = 0.08f;  // local units, side to side
inline constexpr double kNotNowTime = 0.4;

}  // namespace tb
