/*
 * Particles are spawned with random variation, moved and aged by each step, and dropped when their
 * lifetime runs out. play restarts emission and fires the burst; step then streams more by rate,
 * for a set duration unless looping, and particles already out live on after that.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace tb {

// The draws come from the caller's rng in a fixed order, so adding, dropping or moving one changes
// what later draws give.
void ParticleEmitter::spawn(Vec3 origin, Random& rng) {
    const auto& c = config;
    Particle p;
    p.pos = {origin.x + rng.value(-c.box.x / 2, c.box.x / 2), origin.y + rng.value(-c.box.y / 2, c.box.y / 2), 0};
    float a = deg2rad(c.angle + rng.value(-c.spread, c.spread));
    float s = c.speed + rng.value(-c.speedSpread, c.speedSpread);
    p.velocity = {std::cos(a) * s, std::sin(a) * s, 0};
    p.startLifetime = std::max(0.05f, c.lifetime + rng.value(-c.lifetimeSpread, c.lifetimeSpread));
    p.remainingLifetime = p.startLifetime;
    p.size = std::max(0.01f, c.size + rng.value(-c.sizeSpread, c.sizeSpread));
    p.rotation = rng.value(0, 360);
    p.color = c.colors.empty() ? Color{} : c.colors[size_t(rng.range(0, int(c.colors.size()) - 1))];
    p.frame = c.resources.empty() ? 0 : rng.range(0, int(c.resources.size()) - 1);
    live.push_back(p);
}

void ParticleEmitter::reservePeak() {
    const auto& c = config;
    const double life = std::max(0.05f, c.lifetime + std::fabs(c.lifetimeSpread));
    const double stream = std::ceil(double(std::clamp(c.rate, 0.f, kMaxRate)) * life) + 1;
    // Room for two bursts, as play keeps the particles still alive. Burst 10, rate 20 and a
    // longest life of 1.5 ask for 20 + 30 + 1 = 51 places, if the caps allow it.
    live.reserve(size_t(std::min(double(kMaxLive), 2.0 * c.burst + stream)));
}

void ParticleEmitter::play(Vec3 origin, Random& rng) {
    emitting = true;
    playTime = 0;
    emitCarry = 0;
    const int n = std::min(config.burst, kMaxLive - int(live.size()));
    for (int i = 0; i < n; ++i) spawn(origin, rng);
}

void ParticleEmitter::step(float dt, Vec3 origin, Random& rng) {
    for (auto& p : live) {
        p.remainingLifetime -= dt;
        p.velocity.x += config.gravity.x * dt;
        p.velocity.y += config.gravity.y * dt;
        p.pos = p.pos + p.velocity * dt;
        p.rotation += config.spin * dt;
    }
    // Done before spawning, so the dead free their places under the live cap and new particles
    // start unaged.
    std::erase_if(live, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!emitting) return;
    playTime += dt;
    if (!config.loop && playTime >= config.duration) {
        emitting = false;
        return;
    }
    // Whole particles due this step, at most up to the live cap; the rest of the carry is
    // dropped rather than piled up (a float carry stops shrinking above 2^24 and never ends).
    emitCarry += double(std::clamp(config.rate, 0.f, kMaxRate)) * dt;
    // At rate 10 and dt 0.25, 2.5 are due: 2 spawn and 0.5 is carried, so the next step spawns 3.
    const double due = std::floor(emitCarry);
    emitCarry -= due;
    const int n = int(std::min(due, double(kMaxLive - int(live.size()))));
    for (int i = 0; i < n; ++i) spawn(origin, rng);
}

}  // namespace tb
