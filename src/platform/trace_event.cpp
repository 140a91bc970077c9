#include "platform/trace_event.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/bounded_input.h"

namespace tb {

const TraceEvent::Field* TraceEvent::find(std::string_view key) const {
    for (size_t i = 0; i < n_; ++i)
        if (fields_[i].key == key) return &fields_[i];
    return nullptr;
}

TraceEvent::Field& TraceEvent::add(std::string_view key, Kind kind) {
    // A key given twice keeps the last value, as a JSON object would.
    Field* f = nullptr;
    for (size_t i = 0; i < n_ && !f; ++i)
        if (fields_[i].key == key) f = &fields_[i];
    if (!f) f = n_ < kMaxFields ? &fields_[n_++] : &spare_;
    *f = Field{};
    f->key = key;
    f->kind = kind;
    return *f;
}

namespace trace_text {

void appendString(std::string& out, std::string_view s) {
    if (!validUtf8(s)) {
        // Only text from outside can get here; the library's own replacement keeps it exact.
        out += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // start of the run of bytes copied as they are
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (c) {
            case '\b': out += 'b'; break;
            case '\t': out += 't'; break;
            case '\n': out += 'n'; break;
            case '\f': out += 'f'; break;
            case '\r': out += 'r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default:
                out += "u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

void appendDouble(std::string& out, double v) {
    if (!std::isfinite(v)) { out += "null"; return; }
    // The library's own shortest form (with its ".0" on whole numbers), so lines stay the same.
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(end - buf));
}

void appendInt(std::string& out, int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(r.ptr - buf));
}

}  // namespace trace_text

void TraceEvent::appendMembers(std::string& out) const {
    // A JSON object's keys come out sorted; an event has a handful, so a small sort will do.
    std::array<uint8_t, kMaxFields> order{};
    for (uint8_t i = 0; i < n_; ++i) order[i] = i;
    std::sort(order.begin(), order.begin() + n_, [&](uint8_t a, uint8_t b) { return fields_[a].key < fields_[b].key; });
    bool first = true;
    for (size_t k = 0; k < n_; ++k) {
        const Field& f = fields_[order[k]];
        if (f.key == "ev") continue;
        if (!first) out += ',';
        first = false;
        trace_text::appendString(out, f.key);
        out += ':';
        switch (f.kind) {
            case Kind::Text: trace_text::appendString(out, f.text); break;
            case Kind::Int: trace_text::appendInt(out, f.number); break;
            case Kind::Bool: out += f.number ? "true" : "false"; break;
            case Kind::Null: out += "null"; break;
            case Kind::TextList: {
                out += '[';
                for (size_t i = 0; i < f.list->size(); ++i) {
                    if (i) out += ',';
                    trace_text::appendString(out, (*f.list)[i]);
                }
                out += ']';
                break;
            }
            case Kind::TextPairs: {
                // As an object: sorted by key, a key given twice keeps its last value. Requests
                // carry a few extras, sorted here as pointers on the stack.
                const auto& p = *f.pairs;
                constexpr size_t kMax = 32;
                if (p.size() > kMax) {
                    nlohmann::json o = nlohmann::json::object();
                    for (auto& [pk, pv] : p) o[pk] = pv;
                    out += o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                    break;
                }
                std::array<const std::pair<std::string, std::string>*, kMax> sorted{};
                for (size_t i = 0; i < p.size(); ++i) sorted[i] = &p[i];
                for (size_t i = 1; i < p.size(); ++i)  // insertion sort: stable, and no buffer
                    for (size_t j = i; j > 0 && sorted[j]->first < sorted[j - 1]->first; --j) std::swap(sorted[j], sorted[j - 1]);
                out += '{';
                bool firstPair = true;
                for (size_t i = 0; i < p.size(); ++i) {
                    if (i + 1 < p.size() && sorted[i + 1]->first == sorted[i]->first) continue;  // the later one wins
                    if (!firstPair) out += ',';
                    firstPair = false;
                    trace_text::appendString(out, sorted[i]->first);
                    out += ':';
                    trace_text::appendString(out, sorted[i]->second);
                }
                out += '}';
                break;
            }
        }
    }
}

nlohmann::json TraceEvent::toJson() const {
    nlohmann::json j = {{"ev", std::string(ev_)}};
    for (size_t i = 0; i < n_; ++i) {
        const Field& f = fields_[i];
        auto& v = j[std::string(f.key)];
        switch (f.kind) {
            case Kind::Text: v = std::string(f.text); break;
            case Kind::Int: v = f.number; break;
            case Kind::Bool: v = f.number != 0; break;
            case Kind::Null: v = nullptr; break;
            case Kind::TextList: v = *f.list; break;
            case Kind::TextPairs: {
                v = nlohmann::json::object();
                for (auto& [k, val] : *f.pairs) v[k] = val;
                break;
            }
        }
    }
    return j;
}

}  // namespace tb
