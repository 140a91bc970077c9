#pragma once
// One event of the game for the trace (scene, sound, clip, particles, button, setting, ads,
// link, quit), held as views of the caller's text: making one allocates nothing, so a game
// that nobody traces builds no text at all, and a trace writer turns it into a line in a
// buffer it keeps.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tb {

class TraceEvent {
public:
    enum class Kind : uint8_t { Text, Int, Bool, Null, TextList, TextPairs };
    struct Field {
        std::string_view key;
        Kind kind = Kind::Null;
        std::string_view text;
        int64_t number = 0;
        const std::vector<std::string>* list = nullptr;
        const std::vector<std::pair<std::string, std::string>>* pairs = nullptr;  // a JSON object
    };
    static constexpr size_t kMaxFields = 12;

    explicit TraceEvent(std::string_view ev) : ev_(ev) {}
    // The views must outlive the event (it is used within the statement that makes it).
    TraceEvent& text(std::string_view key, std::string_view v) { return add(key, Kind::Text).text = v, *this; }
    TraceEvent& number(std::string_view key, int64_t v) { return add(key, Kind::Int).number = v, *this; }
    TraceEvent& flag(std::string_view key, bool v) { return add(key, Kind::Bool).number = v, *this; }
    TraceEvent& null(std::string_view key) { return add(key, Kind::Null), *this; }
    TraceEvent& list(std::string_view key, const std::vector<std::string>& v) { return add(key, Kind::TextList).list = &v, *this; }
    TraceEvent& pairs(std::string_view key, const std::vector<std::pair<std::string, std::string>>& v) {
        return add(key, Kind::TextPairs).pairs = &v, *this;
    }

    std::string_view ev() const { return ev_; }
    size_t size() const { return n_; }
    const Field& operator[](size_t i) const { return fields_[i]; }
    /// The field of this key, or null.
    const Field* find(std::string_view key) const;

    /// Appends the event's own keys (not "ev") as JSON members, `"k":v` joined by commas, in
    /// the order of their keys, exactly as nlohmann's dump of the same object writes them.
    void appendMembers(std::string& out) const;
    /// The same event as a JSON object (tests, and lines that are rare anyway).
    nlohmann::json toJson() const;

private:
    Field& add(std::string_view key, Kind kind);
    Field spare_;  // takes the fields past the last one
    std::string_view ev_;
    std::array<Field, kMaxFields> fields_{};
    uint8_t n_ = 0;
};

namespace trace_text {
/// A JSON string, escaped as nlohmann's dump writes it (no ASCII escaping; bytes that are not
/// UTF-8 become U+FFFD).
void appendString(std::string& out, std::string_view s);
/// A number as nlohmann's dump writes a double.
void appendDouble(std::string& out, double v);
void appendInt(std::string& out, int64_t v);
}  // namespace trace_text

}  // namespace tb
