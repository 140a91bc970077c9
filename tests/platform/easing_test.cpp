#include "platform/easing.h"

#include <doctest/doctest.h>

#include <string>

using namespace tb;

TEST_CASE("engine: easing curves start at 0, end at 1 (punch settles at 0) and names round-trip") {
    const Ease all[] = {Ease::Linear,    Ease::OutQuad,   Ease::InQuad,    Ease::InOutQuad, Ease::OutExpo,
                        Ease::InElastic, Ease::OutElastic, Ease::OutBounce, Ease::OutBack,   Ease::OutSine,
                        Ease::InOutSine, Ease::Spring,    Ease::Punch};
    for (Ease e : all) {
        std::string name(easeName(e));
        CAPTURE(name);
        REQUIRE(easeFromName(name) == e);
        const float end = e == Ease::Punch ? 0.f : 1.f;
        CHECK(ease(e, 0) == doctest::Approx(0).epsilon(1e-6));
        CHECK(ease(e, 1) == doctest::Approx(end).epsilon(1e-6));
        // Continuous at the ends: a tween's last frames land near the end value, not at a jump.
        CHECK(ease(e, 1e-4f) == doctest::Approx(0).epsilon(0.01));
        CHECK(ease(e, 1 - 1e-4f) == doctest::Approx(end).epsilon(0.01));
    }
    CHECK_FALSE(easeFromName("easeoutquad"));
    CHECK_FALSE(easeFromName(""));

    CHECK(ease(Ease::OutQuad, 0.5f) == doctest::Approx(0.75f));
    CHECK(ease(Ease::InQuad, 0.5f) == doctest::Approx(0.25f));
    CHECK(ease(Ease::InOutQuad, 0.5f) == doctest::Approx(0.5f));

    // Bounce rises from 0, never passes 1, and its last arc climbs to 1.
    float prev = 0;
    for (int i = 1; i <= 100; ++i) {
        float t = i / 100.f, v = ease(Ease::OutBounce, t);
        CHECK(v <= 1.f + 1e-6f);
        CHECK(v >= 0.f);
        if (t <= 0.36f || t >= 0.96f) CHECK(v >= prev);
        prev = v;
    }
    // Punch leaves the start and comes back.
    CHECK(ease(Ease::Punch, 0.05f) > 0.1f);
}
