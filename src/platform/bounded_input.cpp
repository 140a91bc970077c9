/*
 * Guards the way in for outside data: it reads files under a byte cap, measures how deeply JSON
 * text nests, converts values to range-checked numbers, and tests UTF-8 and scene names. The
 * functions share no state and report refusal through their return value. A ReadResult goes on to
 * describe, with the same limit, to become a message. jsonDepth works on raw text, integerIn and
 * finiteWithin on values already parsed, and parseInteger and parseNumber on plain strings.
 */
#include "platform/bounded_input.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {

// Use the text only on Ok: it is emptied first, but a read error leaves the part read so far. The
// error string is written only on Failed.
ReadResult readBoundedFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string* error) {
    text.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        if (error) *error = std::generic_category().message(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    // Refuses a large file before reading a byte; exactly maxBytes still passes.
    if (st.st_size < 0 || size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal cut the read short before it gave any data, so it is tried again.
            if (errno == EINTR) continue;
            if (error) *error = std::generic_category().message(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(buf, size_t(n));
        // The size from fstat is only a snapshot, so the running total is checked too. The text
        // can exceed the limit by at most one buffer before it is dropped.
        if (text.size() > maxBytes) {  // grew while we read
            ::close(fd);
            text.clear();
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string describe(ReadResult r, size_t maxBytes) {
    switch (r) {
        case ReadResult::Ok: return "read";
        case ReadResult::Missing: return "does not exist";
        case ReadResult::NotRegular: return "is not a regular file";
        case ReadResult::TooLarge: return "is larger than " + std::to_string(maxBytes) + " bytes";
        case ReadResult::Failed: return "cannot be read";
    }
    return "cannot be read";
}

// Brackets are counted, not matched, so this does not validate the text: [{"a":[1]}] gives 3, and
// a bare number gives 0.
int jsonDepth(std::string_view t) {
    // Scene files go through here at every load: one table look-up a byte outside strings,
    // and inside them only the quote and the backslash matter.
    enum : uint8_t { Plain, Quote, Open, Close };
    static constexpr auto kind = [] {
        // Zero-filled, and Plain is 0, so only the brackets, braces and quote need an entry.
        std::array<uint8_t, 256> k{};
        k['"'] = Quote;
        k['['] = k['{'] = Open;
        k[']'] = k['}'] = Close;
        return k;
    }();
    int depth = 0, deepest = 0;
    const char *p = t.data(), *end = p + t.size();
    while (p < end) {
        // Without the cast, a byte from 0x80 up could be a negative char and index before the
        // table.
        switch (kind[uint8_t(*p++)]) {
            case Plain: break;
            case Quote:
                while (p < end) {
                    const char c = *p++;
                    if (c == '\\') ++p;
                    else if (c == '"') break;
                }
                break;
            case Open: deepest = std::max(deepest, ++depth); break;
            case Close: --depth; break;
        }
    }
    return deepest;
}

std::optional<int64_t> integerIn(const nlohmann::json& j, int64_t lo, int64_t hi) {
    // Unsigned values come first because is_number_integer is true for them as well, and one above
    // the int64_t maximum would change when fetched as signed.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        // The sign of hi is tested before the cast: -1 would turn into the largest uint64_t and
        // let everything through.
        if (hi < 0 || v > uint64_t(hi)) return std::nullopt;
        return int64_t(v) >= lo ? std::optional<int64_t>(int64_t(v)) : std::nullopt;
    }
    // A number stored as floating point is refused even when whole, such as 3.0.
    if (!j.is_number_integer()) return std::nullopt;
    const int64_t v = j.get<int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<double> finiteWithin(const nlohmann::json& j, double limit) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();  // any JSON number converts to double without undefined behaviour
    // NaN compares false with everything, so the limit test alone would let it pass.
    if (!std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

std::optional<int64_t> parseInteger(std::string_view s, int64_t lo, int64_t hi) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12a" ends early and is refused; a
    // value too big for int64_t shows up in ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(std::string_view s, double limit) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
#if __cpp_lib_to_chars >= 201611L
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    const bool whole = ec == std::errc() && end == s.data() + s.size();
#else
    // A library without from_chars for doubles (the browser build's): strtod on the same
    // characters, which then reads them alike (no spaces, no hex, no sign after a '+').
    const bool plain = s.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
                       !s.empty() && (s[0] != '+');
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    if (plain) v = std::strtod(text.c_str(), &end);
    const bool whole = plain && end == text.c_str() + text.size();
#endif
    if (s.empty() || !whole || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

// The lead byte sets the length and the range of the second byte; later bytes are 0x80 to 0xBF. E2
// 82 AC passes as one character of three bytes, while ED A0 80 fails because A0 is above 9F.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = p[i];
        size_t len;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) { len = 3; lo = 0xA0; }
        else if (c >= 0xE1 && c <= 0xEC) len = 3;
        else if (c == 0xED) { len = 3; hi = 0x9F; }  // no surrogates
        else if (c >= 0xEE && c <= 0xEF) len = 3;
        else if (c == 0xF0) { len = 4; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) { len = 4; hi = 0x8F; }
        else return false;
        // The length test stands first so that a sequence cut off at the end is refused before its
        // missing bytes are read.
        if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += len;
    }
    return true;
}

// With no dot or slash allowed, a name can hold neither an extension nor a step to another folder.
bool validSceneName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace tb
