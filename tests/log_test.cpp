/*
 * Overfills the log with numbered lines and then with warnings, to check what is kept, what is
 * counted and what forget clears.
 */
#include <doctest/doctest.h>

#include <string>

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
    for (size_t i = 1; i < lines.size(); ++i)
        CHECK(std::stoul(lines[i].substr(5)) == std::stoul(lines[i - 1].substr(5)) + 1);
    CHECK(log.warningCount() == tb::Log::kKeepWarnings + 1);
    log.forget();
    CHECK(log.lines().empty());
    log.info("after");
    REQUIRE(log.lines().size() == 1);
    CHECK(log.lines()[0] == "after");
}
