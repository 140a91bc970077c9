#pragma once
// Voice clips of a scene (one-shot and one loop channel) and the background music object.
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace tb {

class Game;

/// One per scene that speaks; the current scene's one is reachable through instance().
class SoundManager : public Behaviour {
public:
    std::string_view typeName() const override { return "SoundManager"; }
    void configure(const Fields& f) override;
    void awake() override;

    /// The sound manager of the current scene, or null.
    static SoundManager* instance(Game& g);

    /// Plays the clip once on the effect source, over whatever already sounds there.
    void PlayEffect(const std::string& clip);
    /// Makes the clip the loop source's clip and starts it.
    void PlayLoop(const std::string& clip);
    /// Stops the loop source and clears its clip.
    void StopLoop();
    const std::string& letsPlay() const { return LetsPlay; }
    const std::vector<std::string>& cheerUps() const { return arrayOfCheerUps; }

    std::string effectSource, loopSource;
    std::vector<std::string> arrayOfCheerUps;
    std::string LetsPlay;
};

/// The music object: the first one of the run survives every scene load; later ones remove
/// themselves so the music never restarts or doubles. Its own audio part plays the music.
class BgSoundController : public Behaviour {
public:
    std::string_view typeName() const override { return "BgSoundController"; }
    void awake() override;
    /// The surviving music controller, or null.
    static BgSoundController* instance(Game& g);
};

}  // namespace tb
