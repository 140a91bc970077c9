#pragma once
// Debug log and warnings. Lines go to whoever listens (trace writer, stderr).
#include <functional>
#include <string>
#include <vector>

namespace tb {

class Log {
public:
    using Sink = std::function<void(const std::string& line, bool warning)>;

    void info(const std::string& line);
    void warning(const std::string& line);
    void addSink(Sink s) { sinks_.push_back(std::move(s)); }
    void clearSinks() { sinks_.clear(); }
    /// Keeps the last lines for tests and `until log`.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    void forget() { lines_.clear(); warnings_.clear(); }

private:
    std::vector<Sink> sinks_;
    std::vector<std::string> lines_, warnings_;
};

}  // namespace tb
