/*
 * Exercises tb::Log by itself: one case overfills its lines and warnings and then empties it, the
 * other listens through two sinks and compares what they hear with what the log keeps.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "platform/log.h"

TEST_CASE("log: past its room it keeps the newest lines in order and still counts every warning") {
    tb::Log log;
    const size_t n = tb::Log::kKeepLines * 2 + 7;
    for (size_t i = 0; i < n; ++i) log.info("line " + std::to_string(i));
    for (size_t i = 0; i < tb::Log::kKeepWarnings + 1; ++i) log.warning("w");
    auto lines = log.lines();
    REQUIRE_FALSE(lines.empty());
    CHECK(lines.size() <= tb::Log::kKeepLines);
    CHECK(lines.back() == "line " + std::to_string(n - 1));
    // substr(5) drops the five characters of "line ", so each number must be one more than the one
    // before: no gap and no swap among the lines that were kept.
    for (size_t i = 1; i < lines.size(); ++i)
        CHECK(std::stoul(lines[i].substr(5)) == std::stoul(lines[i - 1].substr(5)) + 1);
    CHECK(log.warningCount() == tb::Log::kKeepWarnings + 1);
    log.forget();
    CHECK(log.lines().empty());
    log.info("after");
    REQUIRE(log.lines().size() == 1);
    CHECK(log.lines()[0] == "after");
}

TEST_CASE("log: a line joined from parts reads as the same line put together with +") {
    tb::Log log;
    std::vector<std::string> heard;
    log.addSink([&](const std::string& line, bool) {
        heard.push_back(line);
        if (line == "outer -7") log.info("inner ", 42LL, "!");  // a listener that logs as it hears
    });
    log.addSink([&](const std::string& line, bool) { heard.push_back("second: " + line); });
    const std::string name = "a name longer than the in-place room of a string";
    log.info("Trigger ", name);
    log.info("Camparing Value", -1234567890123LL);
    log.info("outer ", -7);
    // The first sink logs "inner 42!" while "outer -7" is still being delivered, so both sinks
    // hear the inner line before the second one hears the outer. The log had already stored the
    // outer line, hence its index 2.
    CHECK(heard == std::vector<std::string>{"Trigger " + name, "second: Trigger " + name, "Camparing Value-1234567890123",
                                            "second: Camparing Value-1234567890123", "outer -7", "inner 42!",
                                            "second: inner 42!", "second: outer -7"});
    REQUIRE(log.lines().size() == 4);
    CHECK(log.lines()[2] == "outer -7");
}
