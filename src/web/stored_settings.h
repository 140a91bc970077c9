#pragma once
// The settings kept as one JSON text in a store of named texts (the browser's storage). The
// whole text is replaced in one call at every set(), so a tab closed at once keeps the last
// change; a damaged text is kept aside under a new name and the game starts fresh, as with
// the desktop's settings file.
#include <map>
#include <optional>
#include <string>

#include "platform/settings.h"

namespace tb::web {

/// Named texts that outlive the page. Each write replaces a whole text or fails.
class TextStore {
public:
    virtual ~TextStore() = default;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    virtual bool write(const std::string& name, const std::string& text) = 0;
};

class StoredSettings final : public Settings {
public:
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr size_t kMaxKeys = 256;

    /// Reads `name` from the store; what cannot be used is kept aside as "<name>.corrupt-<n>"
    /// (never over an earlier one), with one warning.
    StoredSettings(TextStore& store, std::string name, WarnFn warn, ValidateFn validate = {});

    int get(const std::string& key) const override;
    bool has(const std::string& key) const override;
    /// A failed write warns once until one succeeds again; the value stays in memory.
    void set(const std::string& key, int value) override;
    std::map<std::string, int> all() const override { return values_; }

private:
    void load();
    void save();
    bool keepAside(const std::string& text, std::string& where);

    TextStore& store_;
    std::string name_;
    WarnFn warn_;
    ValidateFn validate_;
    std::map<std::string, int> values_;
    bool failing_ = false;
};

}  // namespace tb::web
