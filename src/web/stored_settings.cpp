/*
 * Loads a flat JSON object of integers into values_ once, in the constructor, and answers reads
 * from that map; a changed value rewrites the whole text through save(). Loading has two outcomes
 * for damage: a text unusable as a whole is replaced by an empty object, while single bad entries
 * are dropped and the good ones stay. Store failures reach warn_, not the caller of set().
 */
#include "web/stored_settings.h"

#include <climits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bounded_input.h"

namespace tb::web {

StoredSettings::StoredSettings(TextStore& store, std::string name, WarnFn warn, ValidateFn validate)
    : store_(store), name_(std::move(name)), warn_(std::move(warn)), validate_(std::move(validate)) {
    // load() below may already warn, and warn_ is called unchecked, so an empty one becomes a
    // no-op first.
    if (!warn_) warn_ = [](const std::string&) {};
    load();
}

int StoredSettings::get(const std::string& key) const {
    auto it = values_.find(key);
    // An absent key reads as 0, just like a stored 0; has() tells them apart.
    return it == values_.end() ? 0 : it->second;
}

bool StoredSettings::has(const std::string& key) const { return values_.count(key) != 0; }

void StoredSettings::set(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void StoredSettings::save() {
    nlohmann::json doc(values_);
    if (store_.write(name_, doc.dump(2) + "\n")) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        warn_("settings: could not save them in the browser's storage; keeping changes for this session only");
    }
}

bool StoredSettings::keepAside(const std::string& text, std::string& where) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = name_ + ".corrupt-" + std::to_string(n);
        // A taken name is skipped: with 1 and 2 present, the text goes to 3. A failed write ends
        // the search.
        if (store_.read(aside)) continue;
        if (!store_.write(aside, text)) return false;
        where = aside;
        return true;
    }
    return false;
}

void StoredSettings::load() {
    std::optional<std::string> text = store_.read(name_);
    if (!text) return;
    std::string reason;
    nlohmann::json doc;
    // Settings are flat; deep nesting is damage, refused before a parser walks it.
    if (text->size() > kMaxBytes) reason = "it is larger than " + std::to_string(kMaxBytes) + " bytes";
    else if (jsonDepth(*text) > 8) reason = "it is nested too deeply";
    else {
        // The false turns exceptions off, so bad JSON comes back as a discarded value.
        doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) reason = "it is not JSON";
        else if (!doc.is_object()) reason = "top level is not an object";
    }
    std::string line = "settings: " + name_ + ": ";
    if (!reason.empty()) {
        std::string where;
        line += reason + (keepAside(*text, where) ? "; kept aside as " + where : "; could not be kept aside") +
                ", starting fresh";
        warn_(line);
        values_.clear();
        save();
        return;
    }
    nlohmann::json bad = nlohmann::json::object();
    std::vector<std::string> reasons;
    for (const auto& [key, value] : doc.items()) {
        std::optional<std::string> why;
        const auto v = integerIn(value, INT_MIN, INT_MAX);
        if (!v) why = "is not a 32-bit integer";
        else if (validate_) why = validate_(key, int(*v));
        // Only accepted keys count towards the limit: after 256 good ones the next is refused,
        // while bad ones take no room.
        if (!why && values_.size() >= kMaxKeys) why = "is one key too many";
        if (!why) {
            values_[key] = int(*v);
            continue;
        }
        bad[key] = value;
        reasons.push_back("key \"" + key.substr(0, 40) + "\" " + *why);
    }
    if (reasons.empty()) return;
    for (size_t i = 0; i < reasons.size() && i < 3; ++i) line += (i ? "; " : "") + reasons[i];
    // Five bad keys give three reasons and "; and 2 more".
    if (reasons.size() > 3) line += "; and " + std::to_string(reasons.size() - 3) + " more";
    std::string where;
    // With replace, invalid UTF-8 is substituted; the default handler would throw.
    line += keepAside(bad.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", where)
                ? "; kept aside as " + where + ", the other keys are kept"
                : "; could not be kept aside, the other keys are kept";
    warn_(line);
    // Writes back the accepted keys alone, so the next load does not report the same bad ones
    // again.
    save();
}

}  // namespace tb::web
