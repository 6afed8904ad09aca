// The two files of mxa4500-report at the system's level: open file handles, one file
// told by its device and inode, the records read in large blocks, and the report held in
// memory until it is written out in large blocks.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <streambuf>
#include <string>

namespace mxa::report {

// An open file descriptor, closed with its owner.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    // Closes it now: 0, or the errno of a close that failed (a write the system had put
    // off can fail here).
    int close();

private:
    int fd_ = -1;
};

// `open` with the path, the flags and (with O_CREAT) the mode; retried when a signal
// interrupts it. A handle that is not open leaves errno set.
FileHandle open_file(const std::string& path, int flags, mode_t mode = 0);

// The identity of an open file: its device and inode, the same for every name of it.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
    bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino; }
};
// False with errno set when fstat fails.
bool file_id(int fd, FileId& id);

// Turns O_NONBLOCK off again on a file opened with it (fcntl cannot fail on an open
// descriptor).
void make_blocking(int fd);

// Waits until a FIFO that was opened for reading without blocking has seen a writer: it
// holds bytes, or a writer came and went. (Linux reports no hang-up on such a FIFO before
// a writer has come, so the wait does not end at once.) False with errno set.
bool wait_for_writer(int fd);

// The records, read from the file in blocks of 64 KB.
class RecordReader {
public:
    explicit RecordReader(int fd);

    // Fills `to` from the file; fewer bytes only at the file's end or at a read error.
    std::size_t read(std::span<uint8_t> to);
    // True when the file holds no more bytes (reading on to find out).
    bool at_end();
    // The errno of a read that failed, or 0.
    int error() const { return error_; }

private:
    bool fill();

    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    int fd_;
    std::unique_ptr<uint8_t[]> buf_;  // left uninitialised: a short file touches little of it
    std::size_t begin_ = 0, end_ = 0;
    int error_ = 0;
};

// The report's bytes on their way to the file: they stay in memory, the buffer growing as
// it must, until sync() (the stream's flush) writes them all. No bytes are written while
// a printer writes its items, so the caller decides under which printer's name a failed
// write is logged.
class ReportBuffer : public std::streambuf {
public:
    explicit ReportBuffer(int fd, std::size_t capacity);

    // Bytes held, not yet written.
    std::size_t pending() const { return static_cast<std::size_t>(pptr() - pbase()); }
    // The errno of the write that failed, or 0. The bytes of a failed write are dropped.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void grow(std::size_t more);

    int fd_;
    std::unique_ptr<char[]> buf_;  // left uninitialised: a short report touches little of it
    std::size_t capacity_;
    int error_ = 0;
};

}  // namespace mxa::report
