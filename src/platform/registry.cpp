#include "platform/registry.h"

#include "platform/behaviour.h"

namespace tb {

void ScriptRegistry::add(const std::string& type, Factory f, std::vector<std::string> names) {
    entries_[type] = Entry{std::move(f), std::move(names)};
}

std::unique_ptr<Behaviour> ScriptRegistry::make(const std::string& type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.make();
}

const std::vector<std::string>& ScriptRegistry::requiredNames(const std::string& type) const {
    static const std::vector<std::string> none;
    auto it = entries_.find(type);
    return it == entries_.end() ? none : it->second.requires_;
}

std::vector<std::string> ScriptRegistry::types() const {
    std::vector<std::string> v;
    for (auto& [k, _] : entries_) v.push_back(k);
    return v;
}

}  // namespace tb
