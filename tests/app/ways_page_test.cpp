// The "Ways to play" page: each choice is kept inside what a parent may set and handed on.
#include <doctest/doctest.h>

#include "app/ways_page.h"

using namespace tb;
using namespace tb::app;

// Buttons are tapped by id on a page with no window, and the results are read from settings() and
// from the callback that receives each change. The page must be shown before it takes a tap. A
// finger goes in as press and release points, which become a tap when both fall on the same
// button.
TEST_CASE("ways page: choices stay in their ranges and each change is handed on") {
    std::vector<WaysSettings> told;
    WaysPage page({}, [&](const WaysSettings& w) { told.push_back(w); });
    CHECK_FALSE(page.tap("way.switch1"));  // closed: nothing
    page.show();
    CHECK(page.tap("way.switch1"));
    CHECK(page.settings().way == InputWay::Switch1);
    // More taps than the range has steps, so the value must stop at its limit.
    for (int i = 0; i < 20; ++i) page.tap("scan.more");
    CHECK(page.settings().scanStep == doctest::Approx(WaysInput::kScanMax));
    for (int i = 0; i < 20; ++i) page.tap("scan.less");
    CHECK(page.settings().scanStep == doctest::Approx(WaysInput::kScanMin));
    for (int i = 0; i < 40; ++i) page.tap("dwell.less");
    CHECK(page.settings().dwellTime == doctest::Approx(WaysInput::kDwellMin));
    page.tap("volume.1.less");
    page.tap("volume.1.less");
    CHECK(page.settings().volume[1] == 80);
    // Two taps down left 80; five up go further than that and must stop at 100.
    for (int i = 0; i < 5; ++i) page.tap("volume.1.more");
    CHECK(page.settings().volume[1] == 100);
    page.tap("screen");
    CHECK(page.settings().screenSwitch);
    REQUIRE_FALSE(told.empty());
    CHECK(told.back().screenSwitch);
    CHECK(told.back().volume[1] == 100);
    CHECK(told.back().way == InputWay::Switch1);
    // The chosen way is marked; Done closes without a change.
    int chosen = 0;
    // Ids starting with "way." are the input choices, and exactly one may be marked.
    for (auto& b : page.buttons()) chosen += b.chosen && b.id.rfind("way.", 0) == 0;
    CHECK(chosen == 1);
    const size_t before = told.size();
    CHECK(page.tap("done"));
    CHECK_FALSE(page.open());
    CHECK(told.size() == before);
}

TEST_CASE("ways page: a press and release on one button taps it; the game never sees the finger") {
    WaysPage page({}, {});
    page.show();
    Rect dwell{};
    for (auto& b : page.buttons())
        if (b.id == "way.dwell") dwell = b.box;
    // One point lies just inside the button's corner, the other beyond it on both axes.
    Vec2 in{dwell.x + 5, dwell.y + 5}, out{dwell.x - 30, dwell.y - 30};
    CHECK(page.press(in));
    // The page takes this release too, though it lands off the button.
    CHECK(page.release(out));  // slid off: no tap
    CHECK(page.settings().way == InputWay::Touch);
    page.press(in);
    page.release(in);
    CHECK(page.settings().way == InputWay::Dwell);
}
