#pragma once
// Debug log and warnings. Lines go to whoever listens (trace writer, stderr).
#include <charconv>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tb {

class Log {
public:
    using Sink = std::function<void(const std::string& line, bool warning)>;

    Log();
    void info(const std::string& line);
    void warning(const std::string& line);
    /// A line joined from texts and integers, in a buffer the log keeps: built in the middle
    /// of a level this way it does no heap work (a line built with `+` does, past 15 bytes).
    template <class A, class B, class... P> void info(const A& a, const B& b, const P&... rest) {
        if (joining_) {  // a listener logging as it hears: a line of its own
            std::string line;
            append(line, a);
            append(line, b);
            (append(line, rest), ...);
            info(line);
            return;
        }
        joining_ = true;
        joined_.clear();
        append(joined_, a);
        append(joined_, b);
        (append(joined_, rest), ...);
        info(joined_);
        joining_ = false;
    }
    void addSink(Sink s) { sinks_.push_back(std::move(s)); }
    void clearSinks() { sinks_.clear(); }
    /// The last lines, oldest first, for tests and `until log`.
    std::span<const std::string> lines() const { return lines_.view(); }
    std::span<const std::string> warnings() const { return warnings_.view(); }
    /// Every warning so far, dropped ones included.
    size_t warningCount() const { return warnings_.total; }
    void forget() { lines_.used = 0; warnings_.used = 0; }

    /// Lines and warnings kept; older ones are dropped half at a time.
    static constexpr size_t kKeepLines = 1024, kKeepWarnings = 256;

private:
    template <class T> static void append(std::string& out, const T& part) {
        if constexpr (std::is_integral_v<T>) {
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, part);
            out.append(buf, size_t(r.ptr - buf));
        } else {
            out.append(std::string_view(part));
        }
    }
    // Kept lines are copied into buffers made up front and reused, so logging in the middle
    // of a level does no heap work (only a line longer than any before grows its buffer once).
    struct Kept {
        std::vector<std::string> slots;
        size_t used = 0, total = 0;
        void make(size_t n);
        void add(const std::string& line);
        std::span<const std::string> view() const { return {slots.data(), used}; }
    };
    std::vector<Sink> sinks_;
    Kept lines_, warnings_;
    std::string joined_;
    bool joining_ = false;
};

}  // namespace tb
