// The browser's settings: one JSON text in a store of named texts (localStorage in the page).
#include <doctest/doctest.h>

#include <map>
#include <string>
#include <vector>

#include "kitchen/progress.h"
#include "web/stored_settings.h"

namespace {

// Runs StoredSettings over an in-memory map instead of a browser's storage. Each case prepares the
// map, builds a StoredSettings on it, and then checks the values it reports, the raw texts left in
// the map or the warnings collected through the callback. A second StoredSettings on the same
// store plays the part of a reloaded page, so it can know only what was really written. Switching
// `full` in the middle of a case makes writes fail and recover while the earlier texts stay
// readable.
struct MemoryStore final : tb::web::TextStore {
    std::map<std::string, std::string> texts;
    bool full = false;  // every write fails, as with a full quota or a private window
    std::optional<std::string> read(const std::string& name) const override {
        auto it = texts.find(name);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool write(const std::string& name, const std::string& text) override {
        if (full) return false;
        texts[name] = text;
        return true;
    }
};

constexpr const char* kName = "tinybakery.settings";

}  // namespace

TEST_CASE("stored settings: every set is in the store at once, and a new page reads it back") {
    MemoryStore store;
    std::vector<std::string> warnings;
    auto warn = [&](const std::string& l) { warnings.push_back(l); };
    {
        tb::web::StoredSettings s(store, kName, warn, tb::checkStoredSetting);
        CHECK(s.get("level1") == 0);
        CHECK_FALSE(s.has("level1"));
        CHECK(store.texts.empty());  // nothing written until something is set
        s.set("level1", 2);
        s.set("ConsentSet", 1);
    }
    // Shares no values with the first object except through the store, so both keys must have made
    // the trip through the text under kName.
    tb::web::StoredSettings again(store, kName, warn, tb::checkStoredSetting);
    CHECK(again.all() == std::map<std::string, int>{{"ConsentSet", 1}, {"level1", 2}});
    CHECK(warnings.empty());
}

TEST_CASE("stored settings: damage is kept aside under a new name and the game starts fresh") {
    // Well-formed JSON: 20 arrays nested in 40 characters, so a syntax error cannot be what gets
    // it set aside.
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    // The first text lacks its closing brace, the next three parse but are not objects, and the
    // last is an object of more than 70000 characters.
    for (std::string bad : {std::string("{\"level1\": 2"), std::string("[1, 2]"), std::string("\"text\""), deep,
                            "{\"a\": \"" + std::string(70000, 'x') + "\"}"}) {
        CAPTURE(bad.substr(0, 40));
        MemoryStore store;
        store.texts[kName] = bad;
        // Takes number 1 beforehand, so the damaged text has to move on to number 2 without
        // overwriting this one.
        store.texts[std::string(kName) + ".corrupt-1"] = "an earlier one";
        std::vector<std::string> warnings;
        tb::web::StoredSettings s(store, kName, [&](const std::string& l) { warnings.push_back(l); });
        CHECK(s.all().empty());
        CHECK(store.texts[std::string(kName) + ".corrupt-1"] == "an earlier one");
        CHECK(store.texts[std::string(kName) + ".corrupt-2"] == bad);
        // Stops the case here if the list is empty, since warnings[0] is read next.
        REQUIRE(warnings.size() == 1);
        CHECK(warnings[0].find("corrupt-2") != std::string::npos);
        CHECK(store.texts[kName] == "{}\n");  // the damaged text does not come back on the next page
    }
}

TEST_CASE("stored settings: bad keys go aside alone, the good ones stay") {
    MemoryStore store;
    // Good keys stand on both sides of the bad ones, so one rejected entry must not end the
    // loading.
    store.texts[kName] = R"({"level1": 3, "level2": -4, "music": "loud", "level3": 1})";
    std::vector<std::string> warnings;
    tb::web::StoredSettings s(store, kName, [&](const std::string& l) { warnings.push_back(l); }, tb::checkStoredSetting);
    CHECK(s.all() == std::map<std::string, int>{{"level1", 3}, {"level3", 1}});
    // Two bad keys, yet a single warning that names both.
    REQUIRE(warnings.size() == 1);
    CHECK(warnings[0].find("\"level2\"") != std::string::npos);
    CHECK(warnings[0].find("\"music\"") != std::string::npos);
    const std::string aside = store.texts[std::string(kName) + ".corrupt-1"];
    CHECK(aside.find("level2") != std::string::npos);
    CHECK(aside.find("level1") == std::string::npos);
}

TEST_CASE("stored settings: a store that refuses writes warns once and keeps the values for the session") {
    MemoryStore store;
    store.full = true;
    std::vector<std::string> warnings;
    tb::web::StoredSettings s(store, kName, [&](const std::string& l) { warnings.push_back(l); });
    s.set("level1", 2);
    // The refused write must still replace 2 with 3 in memory, without a second warning.
    s.set("level1", 3);
    CHECK(s.get("level1") == 3);
    CHECK(warnings.size() == 1);
    store.full = false;
    s.set("level2", 1);  // works again: the whole text, both keys
    tb::web::StoredSettings again(store, kName, {});
    // The 3 was set only while writes were refused, so it reached the store with the later set of
    // level2.
    CHECK(again.all() == std::map<std::string, int>{{"level1", 3}, {"level2", 1}});
    store.full = true;
    s.set("level2", 2);
    CHECK(warnings.size() == 2);  // a new failure after a success is told again
}
