// Any bytes as the settings file, opened as the game opens it (with its check of the values):
// what loads obeys that check and the key limit, each warning is one line, the file left
// behind loads back the same without a warning, and a save afterwards succeeds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kitchen/progress.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tb;
    const auto file = fuzz::emptyFolder("settings") / "settings.json";
    fuzz::writeFile(file, data, size);

    std::vector<std::string> warnings;
    auto warn = [&](const std::string& line) { warnings.push_back(line); };
    std::map<std::string, int> first;
    {
        FileSettings s(file, warn, checkStoredSetting);
        first = s.all();
        for (auto& [k, v] : first)
            if (s.get(k) != v || !s.has(k)) fuzz::broken("get or has disagrees with all for " + k);
    }
    if (first.size() > FileSettings::kMaxKeys) fuzz::broken("more keys kept than the limit");
    for (auto& [k, v] : first)
        if (auto why = checkStoredSetting(k, v)) fuzz::broken("kept a refused value: " + k + " " + *why);
    for (auto& w : warnings)
        if (w.find('\n') != std::string::npos) fuzz::broken("a warning of more than one line: " + w);

    warnings.clear();
    {
        FileSettings again(file, warn, checkStoredSetting);
        if (again.all() != first) fuzz::broken("the file left behind does not load back the same");
        if (!warnings.empty()) fuzz::broken("the file left behind warns again: " + warnings.front());
        again.set("level1", 2);
        again.flush();
    }
    if (!warnings.empty()) fuzz::broken("a save failed: " + warnings.front());
    FileSettings last(file, warn, checkStoredSetting);
    if (last.get("level1") != 2 || !warnings.empty()) fuzz::broken("the saved value did not come back");
    return 0;
}
