/*
 * Computes the easing curves and maps them to and from their text names. easeAny picks the formula
 * by enumerator, with helpers for the longer curves, and a single table serves both name look-ups.
 * Everything is a pure function of its arguments. Input is not clamped in general; only the
 * elastic, spring and punch helpers pin values outside 0..1.
 */
#include "platform/easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math.h"

namespace tb {

namespace {

// Four parabolas of equal steepness, each touching 1 where the next begins. Since n is d squared,
// the first reaches 1 at t = 1/d, and the last ends at 0.015625 + 0.984375 = 1.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude 1 and period 0.3.
float outElastic(float t) {
    if (t <= 0) return 0;
    // The formula alone would end near 1.0005, so the end is pinned.
    if (t >= 1) return 1;
    const float p = 0.3f, s = p / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// The mirror of outElastic: equal to 1 - outElastic(1 - t).
float inElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = 0.3f, s = p / 4;
    t -= 1;
    return -(std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// Overshooting settle used for springy pops.
float spring(float t) {
    if (t <= 0) return 0;
    // Also keeps 1 - t from going negative below, where pow with the exponent 2.2 would give NaN.
    // Halfway, at t = 0.5, the curve is already near 1.05.
    if (t >= 1) return 1;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

// Punch: leaves the start, shakes and settles back at the start (0 at both ends).
float punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    const float p = 0.3f;
    // The first swing is the largest, about 0.59 at t = 0.075.
    return std::pow(2.f, -10 * t) * std::sin(t * (2 * kPi) / p);
}

// A new curve needs a row here, a higher count and a case in easeAny. A count above the rows
// leaves empty names that map to Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 13> kNames{{
    {"linear", Ease::Linear}, {"easeOutQuad", Ease::OutQuad}, {"easeInQuad", Ease::InQuad},
    {"easeInOutQuad", Ease::InOutQuad}, {"easeOutExpo", Ease::OutExpo}, {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic}, {"easeOutBounce", Ease::OutBounce}, {"easeOutBack", Ease::OutBack},
    {"easeOutSine", Ease::OutSine}, {"easeInOutSine", Ease::InOutSine}, {"spring", Ease::Spring},
    {"punch", Ease::Punch},
}};

}  // namespace

float easeAny(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        // Without the pin, the curve would stop at 1 - 1/1024.
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::OutBounce: return outBounce(t);
        // Overshoots to about 1.1 near t = 0.58, then returns to 1.
        case Ease::OutBack: {
            const float s = 1.70158f;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::Spring: return spring(t);
        case Ease::Punch: return punch(t);
    }
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

std::string_view easeName(Ease e) {
    for (auto& [n, v] : kNames)
        if (v == e) return n;
    return "?";
}

}  // namespace tb
