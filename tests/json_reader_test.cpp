/*
 * Holds the game's JSON reader to the results of nlohmann's parser. Both cases go through agrees,
 * which parses a text with each of the two and compares the documents with same. A text the reader
 * refuses passes there without further checks, so the scene case also checks the reader's own
 * result, while the case of short odd texts leaves refusals open.
 */
#include <doctest/doctest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/json_reader.h"

using nlohmann::json;

namespace {

// Equal as documents, number types and the bits of every double included (json's own ==
// takes 0 and 0u, or 0.0 and -0.0, as equal).
bool same(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_number_float()) return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    if (a.is_object()) {
        // The two iterators can move together because the sizes were found equal above, and
        // nlohmann's default object keeps its keys sorted, so equal objects pair up key by key.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !same(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!same(a[k], b[k])) return false;
        return true;
    }
    return a == b;
}

// Whatever the reader takes, it takes as nlohmann does; what nlohmann refuses, it leaves.
void agrees(const std::string& text) {
    CAPTURE(text);
    std::optional<json> theirs;
    try {
        theirs = json::parse(text);
    } catch (const json::exception&) {
    }
    json ours;
    if (!tb::readJson(text, ours)) return;
    // Stops the case when the reader took a text that nlohmann threw on, since theirs is then
    // empty and must not be dereferenced below.
    REQUIRE(theirs);
    CHECK(same(ours, *theirs));
}

}  // namespace

TEST_CASE("scene reader: every scene file reads as nlohmann reads it") {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TB_SOURCE_DIR) / "scenes")) {
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        json ours;
        CHECK(tb::readJson(s.str(), ours));
        agrees(s.str());
        ++files;
    }
    // Keeps the case from passing on an empty or wrong folder, where the loop would check nothing.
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
}
