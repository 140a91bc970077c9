#pragma once
// Files the game writes where a command line names them (a trace, a recording, a shot): never
// through a symlink at the last component, and a failed write (a full disk) is reported, not
// lost in a buffer.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace tb {

/// Opens `path` for writing, created or emptied, refusing a symlink as its last component.
/// The descriptor, or -1 with the reason in `error`.
int openOutput(const std::filesystem::path& path, std::string& error);

/// Writes all of `data` to `fd` and closes it, whatever happens; false with the reason.
bool writeAndClose(int fd, std::string_view data, std::string& error);

/// A stream over a file opened by openOutput that keeps the first failed write's reason.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(const std::filesystem::path& path, std::string& error);
    bool isOpen() const;
    std::ostream& stream();
    /// Writes what is left and closes; false with the reason of the first write that failed.
    bool close(std::string& error);

private:
    struct Buffer;
    std::unique_ptr<Buffer> buf_;
    std::ostream out_;
};

}  // namespace tb
