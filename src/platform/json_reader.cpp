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

// Values wait on a stack until their array or object closes; it is then made at its final
// size at once. Growing each small array ([x, y, z]) element by element cost three allocations
// where one does. A repeated key takes the later value, as in nlohmann's own parser.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    explicit Builder(int maxDepth) : maxDepth_(size_t(maxDepth)) {}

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
        keys_.emplace_back(s, n);
        return true;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType n) {
        json a = json::array();
        auto& items = a.get_ref<json::array_t&>();
        items.reserve(n);
        const auto first = values_.end() - std::ptrdiff_t(n);
        for (auto it = first; it != values_.end(); ++it) items.push_back(std::move(*it));
        values_.erase(first, values_.end());
        --depth_;
        return put(std::move(a));
    }
    bool EndObject(rapidjson::SizeType n) {
        json o = json::object();
        auto& members = o.get_ref<json::object_t&>();
        const auto firstValue = values_.end() - std::ptrdiff_t(n);
        const auto firstKey = keys_.end() - std::ptrdiff_t(n);
        for (size_t i = 0; i < n; ++i) members.insert_or_assign(std::move(firstKey[std::ptrdiff_t(i)]), std::move(firstValue[std::ptrdiff_t(i)]));
        values_.erase(firstValue, values_.end());
        keys_.erase(firstKey, keys_.end());
        --depth_;
        return put(std::move(o));
    }
    json take() { return std::move(values_.back()); }

private:
    // The reader writes a lone low surrogate escape (\udc00) as its three bytes; nlohmann
    // refuses it, so it goes back to nlohmann for the message.
    static bool valid(const char* s, size_t n) {
        for (size_t i = 0; i + 1 < n; ++i)
            if (uint8_t(s[i]) == 0xED && uint8_t(s[i + 1]) >= 0xA0) return false;
        return true;
    }
    template <class V> bool put(V&& v) {
        values_.emplace_back(std::forward<V>(v));
        return true;
    }
    bool open() {
        if (depth_ == maxDepth_) return false;
        ++depth_;
        return true;
    }
    size_t maxDepth_, depth_ = 0;
    std::vector<json> values_;
    std::vector<std::string> keys_;
};

}  // namespace

bool readJson(std::string_view text, json& out, int maxDepth) {
    Builder b(maxDepth);
    rapidjson::MemoryStream in(text.data(), text.size());
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;
    if (reader.Parse<kFlags>(in, b).IsError()) return false;
    out = b.take();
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
