/*
 * Compares tb::readJson with nlohmann's parser on the same text: whatever the first accepts must
 * be accepted by the second and give an equal value. A refusal by readJson passes that comparison,
 * so scene files and nesting depth, where the answer itself matters, are checked for it directly.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/json_reader.h"

using nlohmann::json;

namespace {

// Whatever the reader takes, it takes as nlohmann does; what nlohmann refuses, it leaves.
void agrees(const std::string& text) {
    CAPTURE(text);
    // Stays empty when nlohmann throws, so the REQUIRE below fails if readJson took a text that
    // nlohmann refuses.
    std::optional<json> theirs;
    try {
        theirs = json::parse(text);
    } catch (const json::exception&) {
    }
    json ours;
    if (!tb::readJson(text, ours, 64)) return;
    REQUIRE(theirs);
    CHECK(tb::sameJson(ours, *theirs));
}

}  // namespace

TEST_CASE("scene reader: every scene file reads as nlohmann reads it") {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TB_SOURCE_DIR) / "scenes")) {
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        json ours;
        // Needed beside agrees, which returns quietly when the reader refuses a text.
        CHECK(tb::readJson(s.str(), ours, 64));
        agrees(s.str());
        ++files;
    }
    // Keeps the case from passing on a nearly empty directory, where the loop would check next to
    // nothing.
    CHECK(files > 10);
}

TEST_CASE("scene reader: numbers, strings and odd texts as nlohmann takes them, or left to it") {
    const char* texts[] = {
        "0", "-0", "-0.0", "0.1", "1e2", "-12", "4294967296", "-2147483649", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1.7976931348623157e308",
        "5e-324", "2.2250738585072011e-308", "0.30000000000000004", "1e400", "-1e400", "01", "1.", ".5", "+1",
        "\"\\udc00\"", "\"\\ud800\"", "\"\\ud800x\"", "\"\\ud83d\\ude00\"", "\"\\u0000a\"", "\"\\u00e9\"",
        "\"\xc3\xa9\"", "\"\xc3\x28\"", "\"\xed\xa0\x80\"", "\"\x01\"", "\"a\\qb\"",
        "{\"a\": 1, \"a\": [2]}", "{\"b\": {}, \"a\": []}", "\xef\xbb\xbf{}", "[1,]", "{\"a\" 1}", "[] x", "nul",
        "", " \t\r\n[ ] ", "[true, false, null]", "{\"k\": {\"k\": {\"k\": [[1.5e-3]]}}}",
    };
    for (const char* t : texts) agrees(t);
    // Nesting past the limit is left for the loader's own refusal, however deep it goes.
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    // The limit is inclusive: 64 nested arrays are read, and one more pair of brackets is refused.
    json out;
    CHECK(tb::readJson(deep, out, 64));
    CHECK_FALSE(tb::readJson("[" + deep + "]", out, 64));
    CHECK_FALSE(tb::readJson(std::string(100000, '['), out, 64));
}
