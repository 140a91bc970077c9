#include "platform/json_reader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/json_document.h"

namespace tb {

namespace {

using nlohmann::json;

// The reader writes a lone low surrogate escape (\udc00) as its three bytes; nlohmann
// refuses it, so it goes back to nlohmann for the message.
bool valid(const char* s, size_t n) {
    for (size_t i = 0; i + 1 < n; ++i)
        if (uint8_t(s[i]) == 0xED && uint8_t(s[i + 1]) >= 0xA0) return false;
    return true;
}

// Hands the reader's events to the document, refusing what nlohmann would take otherwise.
class Checked {
public:
    Checked(rapidjson::Document& d, int maxDepth) : d_(d), maxDepth_(size_t(maxDepth)) {}
    bool Null() { return d_.Null(); }
    bool Bool(bool b) { return d_.Bool(b); }
    // Int comes only for a minus sign, and its 0 only from "-0", which nlohmann keeps as a
    // signed zero: a document number cannot say so, so such a text goes to nlohmann.
    bool Int(int i) { return i != 0 && d_.Int(i); }
    bool Int64(int64_t i) { return d_.Int64(i); }
    bool Uint(unsigned u) { return d_.Uint(u); }
    bool Uint64(uint64_t u) { return d_.Uint64(u); }
    bool Double(double v) { return d_.Double(v); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return d_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return valid(s, n) && d_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return valid(s, n) && d_.Key(s, n, copy); }
    bool StartObject() { return open() && d_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { --depth_; return d_.EndObject(n); }
    bool StartArray() { return open() && d_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --depth_; return d_.EndArray(n); }

private:
    // Counts the containers now open; a false here stops the reader. With maxDepth 2, [[1]] parses
    // and [[[1]]] is refused at its third bracket; with 0 only a bare value passes.
    bool open() {
        if (depth_ == maxDepth_) return false;
        ++depth_;
        return true;
    }
    rapidjson::Document& d_;
    size_t maxDepth_, depth_ = 0;
};

}  // namespace

bool readDocument(std::string_view text, rapidjson::Document& out, int maxDepth) {
    bool ok = false;
    auto parse = [&](rapidjson::Document& d) {
        Checked handler(d, maxDepth);
        rapidjson::MemoryStream in(text.data(), text.size());
        rapidjson::Reader reader;
        // The recursive reader is faster than the iterative one, and safe here: it goes no
        // deeper than `maxDepth`, as the handler refuses the next level, which ends the parse.
        constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
        // Full precision rounds doubles correctly, which having the same bits as nlohmann depends
        // on. Text left over after the first value, as in "1 2", is an error too.
        ok = !reader.Parse<kFlags>(in, handler).IsError();
        return ok;
    };
    // Populate takes the finished root from the document's stack only when parse returns true, and
    // it returns the document itself, so success has to come out through ok.
    out.Populate(parse);
    return ok;
}

json toJson(const rapidjson::Value& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: return nullptr;
        case rapidjson::kFalseType: return false;
        case rapidjson::kTrueType: return true;
        case rapidjson::kStringType: return std::string(v.GetString(), v.GetStringLength());
        case rapidjson::kNumberType:
            // The order matters: RapidJSON marks a non-negative integer as unsigned too, so 5
            // leaves at the unsigned test and only negatives reach GetInt64, the same types
            // nlohmann's parser picks.
            if (v.IsDouble()) return v.GetDouble();
            if (v.IsUint64()) return v.GetUint64();
            return v.GetInt64();
        case rapidjson::kArrayType: {
            json a = json::array();
            auto& items = a.get_ref<json::array_t&>();
            items.reserve(v.Size());
            for (const auto& e : v.GetArray()) items.push_back(toJson(e));
            return a;
        }
        case rapidjson::kObjectType: {
            json o = json::object();
            auto& members = o.get_ref<json::object_t&>();
            // RapidJSON's document keeps both members of {"a":1,"a":2}; walking them in file order
            // and assigning leaves 2, where a plain insert would keep 1.
            for (const auto& m : v.GetObject())
                members.insert_or_assign(std::string(m.name.GetString(), m.name.GetStringLength()), toJson(m.value));
            return o;
        }
    }
    return nullptr;
}

// The allocator must be that of the document that will hold `out`, since strings, arrays and
// members are placed in its pool. Texts are copied there, so `j` may go afterwards.
void fromJson(const json& j, rapidjson::Value& out, rapidjson::Document::AllocatorType& a) {
    switch (j.type()) {
        case json::value_t::boolean: out.SetBool(j.get<bool>()); break;
        case json::value_t::number_integer: out.SetInt64(j.get<int64_t>()); break;
        case json::value_t::number_unsigned: out.SetUint64(j.get<uint64_t>()); break;
        case json::value_t::number_float: out.SetDouble(j.get<double>()); break;
        case json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            out.SetString(s.data(), rapidjson::SizeType(s.size()), a);
            break;
        }
        case json::value_t::array:
            out.SetArray();
            out.Reserve(rapidjson::SizeType(j.size()), a);
            for (const auto& e : j) {
                rapidjson::Value v;
                fromJson(e, v, a);
                out.PushBack(v, a);
            }
            break;
        case json::value_t::object:
            out.SetObject();
            for (auto it = j.begin(); it != j.end(); ++it) {
                rapidjson::Value k(it.key().data(), rapidjson::SizeType(it.key().size()), a), v;
                fromJson(*it, v, a);
                out.AddMember(k, v, a);
            }
            break;
        default: out.SetNull(); break;
    }
}

bool readJson(std::string_view text, json& out, int maxDepth) {
    rapidjson::Document d;
    if (!readDocument(text, d, maxDepth)) return false;
    out = toJson(d);
    return true;
}

namespace {
// -0 and 0 differ here; memcpy, as libc++ before 16 has no std::bit_cast.
uint64_t bitsOf(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}
}  // namespace

bool sameJson(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_number_float()) return bitsOf(a.get<double>()) == bitsOf(b.get<double>());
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
