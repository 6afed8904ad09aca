/*
 * Wraps the two descriptors of the report program. FileHandle owns one descriptor and closes it.
 * open_file and file_id open a file and tell it by device and inode, while make_blocking and
 * wait_for_writer handle files opened with O_NONBLOCK. RecordReader pulls the records through one
 * 64 KB block and keeps a read error, so every later read stops at once. ReportBuffer is the
 * report stream's buffer: items are only copied into memory, which grows as needed, and only sync,
 * the stream's flush, issues writes.
 */
#include "report/report_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mxa::report {

FileHandle::~FileHandle() { close(); }

// The self check keeps a handle moved onto itself from closing its own descriptor.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int FileHandle::close() {
    if (fd_ < 0) return 0;
    // Linux frees the descriptor even when close reports EINTR: never close it twice.
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 || errno == EINTR ? 0 : errno;
}

FileHandle open_file(const std::string& path, int flags, mode_t mode) {
    int fd;
    // O_CLOEXEC is added to every open, so the descriptors are not inherited across exec.
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return FileHandle(fd);
}

bool file_id(int fd, FileId& id) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    id = FileId{st.st_dev, st.st_ino, st.st_mode};
    return true;
}

void make_blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // A failed F_GETFL is passed over, and the descriptor is left as it was.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool wait_for_writer(int fd) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, -1);
    while (r < 0 && errno == EINTR);
    // With no timeout, poll returns only on an event or an error, so r > 0 means the FIFO has
    // bytes or a hang-up.
    return r > 0;
}

RecordReader::RecordReader(int fd) : fd_(fd), buf_(std::make_unique_for_overwrite<uint8_t[]>(kBlock)) {}

bool RecordReader::fill() {
    // The block is emptied first, so a failed or empty read leaves no old bytes to hand out.
    begin_ = end_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.get(), kBlock);
        if (n >= 0) {
            end_ = static_cast<std::size_t>(n);
            // A read of 0 is the file's end: it returns false with error_ still 0.
            return n > 0;
        }
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
    }
}

std::size_t RecordReader::read(std::span<uint8_t> to) {
    std::size_t got = 0;
    while (got < to.size()) {
        // A kept error stops every later read without calling read again.
        if (begin_ == end_ && (error_ != 0 || !fill())) break;
        const std::size_t n = std::min(to.size() - got, end_ - begin_);
        std::memcpy(to.data() + got, buf_.get() + begin_, n);
        begin_ += n;
        got += n;
    }
    return got;
}

// The block that fill reads here stays in the buffer for the next read, so looking ahead loses no
// bytes.
bool RecordReader::at_end() { return begin_ == end_ && (error_ != 0 || !fill()); }

ReportBuffer::ReportBuffer(int fd, std::size_t capacity)
    : fd_(fd), buf_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {
    setp(buf_.get(), buf_.get() + capacity_);
}

void ReportBuffer::grow(std::size_t more) {
    const std::size_t held = pending();
    // The buffer doubles, or grows further when one item needs it: with 81920 of 81920 held and
    // 100 more, the new capacity is 163840.
    const std::size_t capacity = std::max(capacity_ * 2, held + more);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(bigger.get(), buf_.get(), held);
    buf_ = std::move(bigger);
    capacity_ = capacity;
    setp(buf_.get(), buf_.get() + capacity_);
    // setp put the position back at the start, so pbump moves it past the copied bytes again.
    pbump(static_cast<int>(held));
}

ReportBuffer::int_type ReportBuffer::overflow(int_type c) {
    // EOF is passed only to flush; nothing is written here, so success is reported.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (pptr() == epptr()) grow(1);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize ReportBuffer::xsputn(const char* s, std::streamsize n) {
    const auto count = static_cast<std::size_t>(n);
    // All n bytes are always taken and the buffer grows instead of writing, so a printer's items
    // never reach the file.
    if (count > static_cast<std::size_t>(epptr() - pptr())) grow(count);
    std::memcpy(pptr(), s, count);
    pbump(static_cast<int>(n));
    return n;
}

int ReportBuffer::sync() {
    const char* at = pbase();
    const char* const end = pptr();
    while (at < end) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(end - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes carries no errno and counts as EIO.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        at += n;
    }
    // The put area is reset after success and failure alike; returning -1 makes the stream's flush
    // fail, which ReportFile::flush turns into a failed report.
    setp(buf_.get(), buf_.get() + capacity_);
    return at == end ? 0 : -1;
}

}  // namespace mxa::report
