// A game event's trace line, built in the replay's kept buffer, reads exactly as the same
// event written through a JSON document.
#include <doctest/doctest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_fixture.h"

namespace {

// Splits at each newline and drops it, so the newline that ends the last line adds no empty entry.
// A line break left raw inside an event's text would show up here as an extra line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

TEST_CASE("trace line: an event built in the kept buffer reads as its JSON document") {
    tb::test::GameFixture f;
    f.frames(7);  // a time that is no whole number
    const std::vector<std::string> keywords{"game", "a \"quoted\" word", "tab\there"};
    const std::vector<std::string> none;
    const std::vector<std::pair<std::string, std::string>> extras{{"zeta", "1"}, {"alpha", "x\ny"}, {"zeta", "2"}};
    const std::vector<std::pair<std::string, std::string>> noExtras;
    // The array holds a zero byte, so the string is built from pointer and length; from the
    // pointer alone it would end after "nul". sizeof also counts the closing terminator, hence the
    // 1 taken off.
    static constexpr char kControl[] = "nul\0 bell\x07 esc\x1b del\x7f";
    const std::string control(kControl, sizeof kControl - 1);
    std::vector<tb::TraceEvent> events{
        tb::TraceEvent("quit"),
        tb::TraceEvent("sound").text("op", "play").text("name", "floursound"),  // keys come out sorted
        tb::TraceEvent("button").text("name", "NextBtn").flag("enabled", false),
        tb::TraceEvent("setting").text("key", "level1").number("value", -2147483648LL),
        tb::TraceEvent("log").text("text", "back\\slash \"quotes\" \b\f\n\r\t"),
        tb::TraceEvent("log").text("text", control),
        tb::TraceEvent("clip").text("name", "Gâteau 🍩 ünïcode"),
        tb::TraceEvent("warning").text("text", "not UTF-8: \xff\xfe end \xc3"),
        tb::TraceEvent("ads").text("op", "load").number("ad", 3).list("keywords", keywords).pairs("extras", extras)
            .flag("network", true).null("layer"),
        tb::TraceEvent("ads").text("op", "load").list("keywords", none).pairs("extras", noExtras),
        tb::TraceEvent("setting").text("key", "a").number("value", 1).number("value", 5),  // the last value wins
    };
    std::ostringstream fast, slow;
    // Both replays read the same game and no frame runs between their writes, so time and frame
    // number agree and just the route to the text differs.
    tb::Replay a(*f.game, &fast, 60, {}), b(*f.game, &slow, 60, {});
    for (auto& ev : events) {
        a.write(ev);
        b.write(ev.toJson());
    }
    auto got = lines(fast.str()), want = lines(slow.str());
    // Equal counts are required first, since the loop below indexes both lists.
    REQUIRE(got.size() == events.size());
    REQUIRE(want.size() == events.size());
    for (size_t i = 0; i < got.size(); ++i) CHECK(got[i] == want[i]);
    // rfind with position 0 tests for a prefix. Seven frames of 1/60 s give 0.11666..., written as
    // 0.116667; this fixed text would also catch an error both routes share.
    CHECK(got[0].rfind("{\"t\":0.116667,\"frame\":7,\"ev\":\"quit\"}", 0) == 0);
}

TEST_CASE("trace line: times and numbers keep the library's own forms") {
    // Whole seconds keep their ".0", small and large ones their exponent.
    for (double v : {0.0, 2.0, 0.016667, 1e-7, 123456.789012, 1e17, -3.5}) {
        std::string s;
        tb::trace_text::appendDouble(s, v);
        CHECK(s == nlohmann::json(v).dump());
    }
}
