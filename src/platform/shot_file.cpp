/*
 * Writes PNG pictures to disk, tagging each with a text chunk that later shows it may be replaced.
 * For a script's shot, openFolderOf turns a relative name into an open folder descriptor and a
 * leaf name, and replaceable judges what already stands there; shotRefusal runs the same two steps
 * without writing. Later work is relative to that descriptor, so renaming a folder on the way
 * cannot redirect the write. writeShot takes neither step and writes to what openOutput gives it.
 */
#include "platform/shot_file.h"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/output_file.h"

namespace tb {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
// The sum is 33, the offset of the chunk after IHDR, where the mark is inserted and looked for.
constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;  // signature, then IHDR: length, type, data, CRC
// The sv suffix keeps the NUL between keyword and text; a view built from a plain pointer would
// end after "Software". The length is 8 + 1 + 10 = 19.
constexpr std::string_view kMarkText = "Software\0tinybakery"sv;

// PNG stores lengths and CRCs most significant byte first: 19 becomes 00 00 00 13 in hex.
void putBigEndian(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
}

// Built once, then shared. The length field counts the 19 data bytes alone, while the CRC also
// covers the four type bytes. The chunk takes 4 + 4 + 19 + 4 = 31 bytes, so the mark ends at byte
// 33 + 31 = 64 of a file.
const std::string& markChunk() {
    static const std::string chunk = [] {
        std::string body = "tEXt";
        body += kMarkText;
        std::string c;
        putBigEndian(c, uint32_t(kMarkText.size()));
        c += body;
        putBigEndian(c, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
        return c;
    }();
    return chunk;
}

// The size test comes first because substr throws when its start lies past the end; isGamePng
// relies on it too.
bool hasHeader(std::string_view png) {
    return png.size() >= kHeaderEnd && png.substr(0, 8) == kSignature && png.substr(8, 8) == "\0\0\0\x0dIHDR"sv;
}

std::string errText(int err) { return std::generic_category().message(err); }

// Owns one descriptor, with -1 for none, and closes it on every way out of a function. Two owners
// would close the same number twice, hence no copying.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(int fd) { if (fd_ >= 0) ::close(fd_); fd_ = fd; return *this; }
    int get() const { return fd_; }
    int release() { int f = fd_; fd_ = -1; return f; }

private:
    int fd_;
};

// The folder of `name` below `base`, each step opened without following a symbolic link; the
// last part of the name goes to `leaf`. -1 with the reason.
int openFolderOf(const std::filesystem::path& base, const std::string& name, std::string& leaf, std::string& error) {
    const std::filesystem::path p(name);
    if (name.empty() || p.is_absolute()) {
        error = "a shot is written below the shots folder: give a relative name";
        return -1;
    }
    // Nothing is opened until the whole name has passed: "a/./b/x.png" gives the folders a and b
    // and the leaf x.png.
    std::vector<std::string> parts;
    for (const auto& part : p) {
        const std::string s = part.string();
        if (s == "..") {
            error = "a shot is written below the shots folder: \"..\" leaves it";
            return -1;
        }
        if (!s.empty() && s != ".") parts.push_back(s);
    }
    // The trailing slash is tested on name itself, since the loop drops the empty last part. The
    // size test refuses a bare ".png" and keeps size() - 4 from wrapping.
    if (parts.empty() || name.back() == '/' || parts.back().size() <= 4 ||
        parts.back().compare(parts.back().size() - 4, 4, ".png") != 0) {
        error = "a shot is a file named NAME.png";
        return -1;
    }
    leaf = parts.back();
    parts.pop_back();
    // base itself may be a symbolic link; O_NOFOLLOW applies to the steps below it.
    Fd dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        error = "the shots folder " + base.string() + " cannot be opened: " + errText(errno);
        return -1;
    }
    std::string walked;
    for (const auto& part : parts) {
        walked += part + "/";
        const int next = ::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // Saved before the string work, which may change errno.
            const int e = errno;
            error = walked + (e == ELOOP || e == ENOTDIR ? " is a symbolic link or not a folder"
                              : e == ENOENT        ? " does not exist"
                                                   : ": " + errText(e));
            return -1;
        }
        // Assigning closes the parent, so the walk holds one folder open at a time.
        dir = next;
    }
    return dir.release();
}

// Whether the existing entry `leaf` in `dir` may be replaced; ENOENT counts as yes.
bool replaceable(int dir, const std::string& leaf, int fd, std::string& error) {
    struct stat st {};
    const int r = fd >= 0 ? ::fstat(fd, &st) : ::fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    if (r != 0) {
        if (errno == ENOENT) return true;
        error = errText(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        error = "it is a symbolic link";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    // O_NONBLOCK keeps this open from hanging if the entry became a FIFO since the stat. When the
    // caller passed fd, own stays empty and the caller keeps its descriptor.
    Fd own(fd >= 0 ? -1 : ::openat(dir, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int reader = fd >= 0 ? fd : own.get();
    char head[64];
    // pread leaves the file position at the start for the write that follows. A file shorter than
    // 64 bytes cannot hold the whole mark and is refused.
    const ssize_t n = reader < 0 ? -1 : ::pread(reader, head, sizeof head, 0);
    if (n < 0 || !isGamePng(std::string_view(head, size_t(n)))) {
        error = "it is there already and is not a picture the game wrote";
        return false;
    }
    return true;
}

}  // namespace

// Bytes without a PNG header stay unmarked, and a second call adds nothing.
void markGamePng(std::string& png) {
    if (hasHeader(png) && !isGamePng(png)) png.insert(kHeaderEnd, markChunk());
}

bool isGamePng(std::string_view head) {
    return hasHeader(head) && head.substr(kHeaderEnd, markChunk().size()) == markChunk();
}

// The answer holds for this moment only, so writeScriptShot repeats the checks itself.
std::string shotRefusal(const std::filesystem::path& base, const std::string& name) {
    std::string leaf, error;
    Fd dir(openFolderOf(base, name, leaf, error));
    if (dir.get() < 0) return error;
    if (!replaceable(dir.get(), leaf, -1, error)) return error;
    return {};
}

bool writeScriptShot(const std::filesystem::path& base, const std::string& name, std::string png, std::string& error) {
    std::string leaf;
    Fd dir(openFolderOf(base, name, leaf, error));
    if (dir.get() < 0) return false;
    // O_EXCL makes the test for an existing entry and the creation a single step.
    Fd fd(::openat(dir.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
    if (fd.get() < 0 && errno == EEXIST) {
        // Looked at before it is opened, so no device or FIFO is ever opened, then again
        // through the descriptor that writes.
        if (!replaceable(dir.get(), leaf, -1, error)) return false;
        fd = ::openat(dir.get(), leaf.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        // Emptied only after the descriptor passes, so a refused file keeps its content; O_TRUNC
        // in the open would wipe it first.
        if (fd.get() >= 0 && (!replaceable(dir.get(), leaf, fd.get(), error) || ::ftruncate(fd.get(), 0) != 0)) {
            if (error.empty()) error = errText(errno);
            return false;
        }
    }
    if (fd.get() < 0) {
        error = errno == ELOOP ? "it is a symbolic link" : errText(errno);
        return false;
    }
    markGamePng(png);
    // release gives up ownership, so the destructor of fd does not close the descriptor again.
    return writeAndClose(fd.release(), png, error);
}

bool writeShot(const std::filesystem::path& path, std::string png, std::string& error) {
    const int fd = openOutput(path, error);
    if (fd < 0) return false;
    markGamePng(png);
    return writeAndClose(fd, png, error);
}

}  // namespace tb
