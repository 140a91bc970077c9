// The ways to play and the volumes are stored beside the progress and read back.
#include <doctest/doctest.h>

#include "platform/settings.h"
#include "platform/ways_settings.h"
#include "support/temp_dir.h"

using namespace tb;
using namespace tb::test;

TEST_CASE("ways settings: stored beside the progress, read back by the next run") {
    TempDir dir;
    const auto file = dir.path / "settings.json";
    WaysSettings w;
    w.way = InputWay::Switch2;
    w.scanStep = 2.5;
    w.dwellTime = 0.8;
    w.screenSwitch = true;
    w.switchKey = 102;
    // The 0 is a useful value to store: a volume falls back to 100, so a reader that took zero for
    // "not stored" would show up below.
    w.volume[0] = 40, w.volume[1] = 100, w.volume[2] = 0;
    {
        // The inner scope destroys the first store before the second opens the same path, so what
        // is read back has to come from the file and not from memory.
        FileSettings s(file, {}, checkWaysSetting);
        s.set("level1", 3);
        writeWays(s, w);
        s.flush();
    }
    FileSettings again(file, {}, checkWaysSetting);
    CHECK(again.get("level1") == 3);  // the existing keys keep their meaning
    WaysSettings r = readWays(again);
    CHECK(r.way == InputWay::Switch2);
    // Times are stored as whole thousandths, 2.5 as 2500, and turned back into seconds on reading,
    // hence the approximate comparison.
    CHECK(r.scanStep == doctest::Approx(2.5));
    CHECK(r.dwellTime == doctest::Approx(0.8));
    CHECK(r.screenSwitch);
    CHECK(r.switchKey == 102);
    CHECK(r.volume[0] == 40);
    CHECK(r.volume[2] == 0);
    CHECK(again.get(kScanKey) == 2500);
}

TEST_CASE("ways settings: nothing stored, or a value out of range, means the default") {
    MemorySettings s;
    WaysSettings d = readWays(s);
    CHECK(d.way == InputWay::Touch);
    CHECK(d.scanStep == WaysInput::kScanDefault);
    CHECK(d.dwellTime == WaysInput::kDwellDefault);
    CHECK(d.volume[1] == 100);
    // The rows sit on the edges of the ranges: a way of 5 passes and 6 does not, a scan step of
    // 500 passes and 499 does not. The last row shows that a key which is not a ways setting is
    // let through, even when negative.
    struct Case {
        const char* key;
        int value;
        bool ok;
    } cases[] = {{kWayKey, 5, true},        {kWayKey, 6, false},     {kWayKey, -1, false},   {kScanKey, 500, true},
                 {kScanKey, 499, false},    {kScanKey, 5001, false}, {kDwellKey, 3000, true}, {kDwellKey, 3001, false},
                 {"volmusic", 101, false},  {"voleffects", 0, true}, {kScreenSwitchKey, 2, false}, {"level1", -5, true}};
    for (auto& c : cases) {
        CAPTURE(c.key);
        CAPTURE(c.value);
        // The checker's result tests false when the value is accepted, so its negation is what has
        // to match ok.
        CHECK(!checkWaysSetting(c.key, c.value) == c.ok);
        MemorySettings m;
        // This store is given no checker, so a bad value does get in and readWays itself has to
        // fall back to the default.
        m.set(c.key, c.value);
        WaysSettings r = readWays(m);
        if (!c.ok) {
            CHECK(r.way == d.way);
            CHECK(r.scanStep == d.scanStep);
            CHECK(r.dwellTime == d.dwellTime);
            CHECK(r.volume[0] == 100);
        }
    }
}
