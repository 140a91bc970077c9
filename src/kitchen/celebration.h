#pragma once
// The step celebration after a finished step, and the welcome clip of a scene.
namespace tb {

class Game;

/// A random cheer-up (0..15) through the sound manager, then the burst of "TaskP" + (1..15).
/// Both draws always happen; a missing clip or emitter is skipped with a warning and never
/// ends the calling step.
void stepCelebration(Game& g);
/// The sound manager's LetsPlay clip; silent when the scene has no sound manager.
void playWelcome(Game& g);

}  // namespace tb
