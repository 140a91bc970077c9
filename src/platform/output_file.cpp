/*
 * Writes files through raw POSIX descriptors, either in one go or through a stream. Text put into
 * the stream gathers in a buffer, which is drained to the descriptor when it fills, is flushed or
 * is closed. The first failure's errno stays in the buffer until close reports it or the next open
 * clears it.
 */
#include "platform/output_file.h"

#include <cerrno>
#include <streambuf>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tb {

namespace {

std::string errText(int err) { return std::generic_category().message(err); }

// Returns 0 or the errno of the failed write.
int writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        // One write may take only part of the data: if 4 of 10 bytes go, the next turn offers the
        // other 6. A call interrupted by a signal is repeated, and a result of 0, which sets no
        // errno, becomes EIO so the loop cannot spin.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return w < 0 ? errno : EIO;
        p += w;
        n -= size_t(w);
    }
    return 0;
}

}  // namespace

int openOutput(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) error = errno == ELOOP ? "it is a symbolic link" : errText(errno);
    return fd;
}

bool writeAndClose(int fd, std::string_view data, std::string& error) {
    int err = writeAll(fd, data.data(), data.size());
    // Closing can fail too, but an earlier write error is the one kept.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) error = errText(err);
    return err == 0;
}

// Lines are flushed one by one (a killed run keeps its trace), so this is mostly a pass-through.
struct OutputFile::Buffer : std::streambuf {
    int fd = -1;
    int err = 0;
    std::vector<char> room = std::vector<char>(1 << 16);

    Buffer() { setp(room.data(), room.data() + room.size()); }
    bool drain() {
        const size_t n = size_t(pptr() - pbase());
        // The count is taken first because setp moves the write position back to the start. After
        // a failure the buffer is still emptied, but its bytes are dropped and err keeps the first
        // reason.
        setp(room.data(), room.data() + room.size());
        if (n == 0 || err != 0) return err == 0;
        err = writeAll(fd, room.data(), n);
        return err == 0;
    }
    // Called when the buffer is full; draining makes room for c. An eof argument carries no
    // character, and not_eof turns it into a value that does not read as failure.
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }
};

OutputFile::OutputFile() : buf_(std::make_unique<Buffer>()), out_(buf_.get()) {}

OutputFile::~OutputFile() {
    std::string ignored;
    close(ignored);
}

// Close any earlier file first, since its descriptor is overwritten here. Clearing the flags lets
// the stream write again after a failure on a previous file.
bool OutputFile::open(const std::filesystem::path& path, std::string& error) {
    buf_->fd = openOutput(path, error);
    buf_->err = 0;
    out_.clear();
    return buf_->fd >= 0;
}

bool OutputFile::isOpen() const { return buf_->fd >= 0; }

std::ostream& OutputFile::stream() { return out_; }

bool OutputFile::close(std::string& error) {
    if (buf_->fd < 0) return true;
    // The result can be ignored because drain leaves its error in err. With fd back at -1, a
    // second close, such as the destructor's, does nothing and returns true.
    buf_->drain();
    if (::close(buf_->fd) != 0 && buf_->err == 0) buf_->err = errno;
    buf_->fd = -1;
    if (buf_->err != 0) error = errText(buf_->err);
    return buf_->err == 0;
}

}  // namespace tb
