#pragma once
// Seeded random numbers: every draw is uniform, integer ranges inclusive at both ends.
#include <cstdint>
#include <random>

namespace tb {

class Random {
public:
    explicit Random(uint64_t seed = 1) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }
    /// Uniform integer in [lo, hi], both ends included.
    int range(int lo, int hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(rng_);
    }
    /// Uniform float in [lo, hi].
    float value(float lo = 0.f, float hi = 1.f) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace tb
