/*
 * Keeps one entry per script type name: loading and copying a scene call make to build a behaviour
 * through the entry's factory, and a name without an entry gives null or an empty list instead of
 * an error.
 */
#include "platform/registry.h"

#include "platform/behaviour.h"
#include "platform/script_pool.h"

namespace tb {

void ScriptRegistry::add(const std::string& type, Factory f, std::vector<std::string> names) {
    entries_[type] = Entry{std::move(f), std::move(names)};
}

std::unique_ptr<Behaviour> ScriptRegistry::make(std::string_view type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.make();
}

const std::vector<std::string>& ScriptRegistry::requiredNames(const std::string& type) const {
    static const std::vector<std::string> none;
    auto it = entries_.find(type);
    return it == entries_.end() ? none : it->second.requires_;
}

void ScriptRegistry::keepSpares() const {
    // A few of every script type at once, and a token for each.
    constexpr size_t kEach = 4;
    // Sizes round up to a multiple of 16 and scripts with the same result share a key: 40 and 48
    // bytes both land on 48, which then asks for 8.
    std::map<size_t, size_t> want;
    for (auto& [_, e] : entries_)
        if (e.size) want[(e.size + 15) / 16 * 16] += kEach;
    size_t tokens = 0;
    for (auto [size, n] : want) {
        scriptpool::keepFree(size, n);
        tokens += n;
    }
    scriptpool::keepFreeTokens(tokens);
}

std::vector<std::string> ScriptRegistry::types() const {
    std::vector<std::string> v;
    for (auto& [k, _] : entries_) v.push_back(k);
    return v;
}

}  // namespace tb
