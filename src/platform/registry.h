#pragma once
// Script types by name, so scene data can attach them and stations can attach them at run time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Behaviour;

class ScriptRegistry {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    struct Entry {
        Factory make;
        std::vector<std::string> requires_;  // object names its steps look up in its scene
        size_t size = 0;                     // of the script object, when known
    };

    void add(const std::string& type, Factory f, std::vector<std::string> requiredNames = {});
    template <class T> void add(const std::string& type, std::vector<std::string> requiredNames = {}) {
        add(type, [] { return std::unique_ptr<Behaviour>(new T()); }, std::move(requiredNames));
        entries_[type].size = sizeof(T);
    }
    /// Spare storage for a few of every script, so attaching one in play takes no heap work.
    void keepSpares() const;
    std::unique_ptr<Behaviour> make(std::string_view type) const;
    bool has(const std::string& type) const { return entries_.count(type) > 0; }
    const std::vector<std::string>& requiredNames(const std::string& type) const;
    std::vector<std::string> types() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tb
