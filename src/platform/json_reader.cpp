#include "platform/json_reader.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace tb {

namespace {

using nlohmann::json;

// Values land where nlohmann's own parser would put them: into the open array, or under the
// last key of the open object (a repeated key takes the later value).
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Builder(json& root, int maxDepth) : root_(root), maxDepth_(size_t(maxDepth)) {}

    bool Null() { return put(nullptr); }
    bool Bool(bool b) { return put(b); }
    // The reader calls Int for a minus sign and Uint without, as nlohmann keeps "-0" signed
    // and "0" unsigned.
    bool Int(int i) { return put(int64_t(i)); }
    bool Int64(int64_t i) { return put(i); }
    bool Uint(unsigned u) { return put(uint64_t(u)); }
    bool Uint64(uint64_t u) { return put(u); }
    bool Double(double d) { return put(d); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return valid(s, n) && put(std::string(s, n)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (!valid(s, n)) return false;
        key_.assign(s, n);
        return true;
    }
    bool StartObject() { return open(json::object()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(json::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // The reader writes a lone low surrogate escape (\udc00) as its three bytes; nlohmann
    // refuses it, so it goes back to nlohmann for the message.
    static bool valid(const char* s, size_t n) {
        for (size_t i = 0; i + 1 < n; ++i)
            if (uint8_t(s[i]) == 0xED && uint8_t(s[i + 1]) >= 0xA0) return false;
        return true;
    }
    json* slot() {
        if (open_.empty()) return &root_;
        json& top = *open_.back();
        if (top.is_array()) {
            top.emplace_back();
            return &top.back();
        }
        return &top[key_];
    }
    template <class V> bool put(V&& v) {
        *slot() = json(std::forward<V>(v));
        return true;
    }
    bool open(json&& empty) {
        if (open_.size() == maxDepth_) return false;
        json* s = slot();
        *s = std::move(empty);
        open_.push_back(s);  // stays valid: nothing is added beside it until it is closed
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    json& root_;
    size_t maxDepth_;
    std::vector<json*> open_;
    std::string key_;
};

}  // namespace

bool readJson(std::string_view text, json& out, int maxDepth) {
    json result;
    Builder b(result, maxDepth);
    rapidjson::MemoryStream in(text.data(), text.size());
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;
    if (reader.Parse<kFlags>(in, b).IsError()) return false;
    out = std::move(result);
    return true;
}

bool sameJson(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_number_float()) return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameJson(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!sameJson(a[k], b[k])) return false;
        return true;
    }
    return a == b;
}

}  // namespace tb
