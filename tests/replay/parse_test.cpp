// Replay scripts are checked whole before anything runs: every number in range, UTF-8 text,
// and a trace that never throws on what a script hands it.
#include <doctest/doctest.h>

#include <sstream>

#include "support/game_fixture.h"

using tb::test::GameFixture;

TEST_CASE("replay parse: a bad line anywhere is refused with its number before line 1 runs") {
    // The text in says only has to appear somewhere in the error message, so the rest of the
    // wording can change freely.
    struct Case { const char* line; const char* says; };
    // Several numbers sit just past a 32-bit integer: 2147483648 is one above the largest and
    // -2147483649 one below the smallest. 4294967297 is 2^32 + 1, which would turn into a
    // harmless-looking 1 if it were cut down to 32 bits. The bytes 0xff and 0xc0 cannot occur in
    // UTF-8 at all.
    const Case cases[] = {
        {"wait 1e9", "out of range"},            {"wait -1", "out of range"},
        {"wait inf", "not a number"},            {"wait nan", "not a number"},
        {"until scene counter1 1e9", "out of range"}, {"until scene counter1 0", "out of range"},
        {"until log Camparing 1e300", "out of range"},
        {"set ChractersAppers 1e10", "not an integer"}, {"set ChractersAppers 2147483648", "not an integer"},
        {"set ChractersAppers 1.5", "not an integer"},  {"setting level1 -2147483649", "not an integer"},
        {"seed -1", "not an integer"},           {"seed 99999999999999999999", "not an integer"},
        {"call counter1.ScaleupPopup 4294967297", "not an integer"}, {"call nodot", "SCRIPT.OPERATION"},
        {"expect setting level1 1e20", "not an integer"}, {"expect value type1 x", "not an integer"},
        {"press 1e30 0", "out of range"},        {"move 0 0 1e9", "out of range"},
        {"drag a b 99999", "out of range"},      {"network maybe", "on or off"},
        {"scene ../etc/passwd", "not a scene name"}, {"expect colour red", "expect takes"},
        {"setting level\xff 4", "UTF-8"},        {"tap \xc0\xaf", "UTF-8"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        GameFixture f;
        tb::Replay r(*f.game, nullptr, 60, {});
        auto parsed = r.parse(std::string("scene selection\nwait 0.1\n") + c.line + "\n");
        REQUIRE_FALSE(parsed);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the line number.
        CHECK(parsed.error().rfind("line 3: ", 0) == 0);
        CHECK(parsed.error().find(c.says) != std::string::npos);
        CHECK(r.run());  // nothing was kept to run
        // The scene and the 0.1 second wait would have advanced the frame count had the good lines
        // been run.
        CHECK(f.game->frameCount() == 0);
    }
}

TEST_CASE("replay parse: limits still let through the values real scripts use") {
    GameFixture f;
    std::ostringstream trace;
    tb::Replay r(*f.game, &trace, 60, {});
    // Both ends of the 32-bit range are used here, the counterpart of the values one step outside
    // it that are refused above.
    auto parsed = r.parse("set ChractersAppers 2147483647\nsetting level1 -2147483648\nseed 0\nscene selection\n"
                          "wait 0\nuntil scene selection 3600\nexpect setting level1 -2147483648\nmove 1 2 0.25\n");
    // The conditional asks for the error text only when parsing failed, since a successful result
    // holds none.
    REQUIRE_MESSAGE(bool(parsed), (parsed ? "" : parsed.error()));
    CHECK(r.run());
    // The smallest integer has to come through parsing and the settings store without a change of
    // sign or a clamp.
    CHECK(f.settings->get("level1") == INT32_MIN);
}

TEST_CASE("replay: call checks the operation's argument, and the trace survives text that is not UTF-8") {
    GameFixture f;
    std::ostringstream trace;
    tb::Replay r(*f.game, &trace, 60, {});
    // A call without its argument gets past the parser; the refusal comes from run, once the
    // operation is looked at.
    REQUIRE(r.parse("scene selection\ncall SelectionMain.LevelBtn\n"));
    auto ran = r.run();
    REQUIRE_FALSE(ran);
    CHECK(ran.error().find("needs an integer argument") != std::string::npos);

    // A key from outside that is not UTF-8 reaches the trace through the game's events.
    r.write(tb::TraceEvent("setting").text("key", "level\xff").number("value", 4));
    // The bytes ef bf bd are U+FFFD, the replacement character, in UTF-8. The single bad byte
    // becomes that one character and the text before it is kept.
    CHECK(trace.str().find("\"key\":\"level\xef\xbf\xbd\"") != std::string::npos);
}
