#pragma once
// A small particle emitter simulated in the core, so "live particles" can be read and written.
#include <string>
#include <vector>

#include "platform/math.h"

namespace tb {

class Random;

struct Particle {
    Vec3 pos;                // world
    Vec3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    Color color;
    int frame = 0;           // which of the emitter's resources
};

struct EmitterConfig {
    std::vector<std::string> resources{"sparkle"};
    std::vector<Color> colors{Color{}};
    float rate = 0;          // particles per second while emitting
    int burst = 0;           // particles at play
    float duration = 1;      // emitting time of one play
    bool loop = false;
    float lifetime = 1, lifetimeSpread = 0;
    float speed = 1, speedSpread = 0;
    float angle = 90, spread = 30;   // degrees; 90 is up
    Vec2 gravity{0, 0};
    Vec2 box{0, 0};          // birth area around the emitter
    float size = 0.1f, sizeSpread = 0;
    float spin = 0;          // degrees per second
    bool fade = true;        // alpha follows remaining life
    int order = 60;
};

struct ParticleEmitter {
    /// Limits, so no emitter data can stall a frame or grow memory without end.
    static constexpr int kMaxLive = 2000;
    static constexpr float kMaxRate = 5000;  // per second
    EmitterConfig config;
    std::vector<Particle> live;
    bool emitting = false;
    double playTime = 0;
    double emitCarry = 0;
    bool playOnAwake = false;

    void play(Vec3 origin, Random& rng);
    void stop() { emitting = false; }
    bool isPlaying() const { return emitting || !live.empty(); }
    void step(float dt, Vec3 origin, Random& rng);
    /// Room for the most particles the emitter usually holds at once (two bursts that overlap
    /// and a full stream), made as the scene loads so that playing it in a frame allocates nothing.
    void reservePeak();

private:
    void spawn(Vec3 origin, Random& rng);
};

}  // namespace tb
