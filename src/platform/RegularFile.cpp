/*
 * Reads and writes files through POSIX descriptors, judging the opened descriptor and not its
 * name, so the file that was examined is the one whose bytes are used. The readers open through
 * OpenRegular, leave closing to Descriptor and gather bytes with ReadUpTo into a local buffer,
 * which is swapped into the caller's after the last check. The queries near the end ask about a
 * path without opening it, so their answer holds just for that moment.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Owns one descriptor and closes it on whichever return path is taken. A negative number is
// accepted and means there is nothing to close. Copying is deleted because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileReadResult Say(FileReadResult result, std::string* why, const std::string& text) {
    if (why) *why = text;
    return result;
}

// Opens without blocking (a FIFO with no writer would wait for one) and
// without following the descriptor into a child, then insists on a regular
// file. Fills the size; -1 and the result on failure.
int OpenRegular(const std::string& path, uint64_t& size, FileReadResult& result, std::string* why) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        // ENOTDIR means a parent in the path is not a directory, so nothing of that name can exist
        // and it counts as Missing.
        result = Say(error == ENOENT || error == ENOTDIR ? FileReadResult::Missing : FileReadResult::Unreadable, why,
                     path + " cannot be opened (" + std::strerror(error) + ")");
        return -1;
    }
    struct stat info;
    // From here until the return, failure paths must close fd by hand, because the caller's
    // Descriptor receives -1 and not this number.
    if (fstat(fd, &info) != 0) {
        close(fd);
        result = Say(FileReadResult::Unreadable, why, path + " cannot be examined");
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        result = Say(FileReadResult::NotRegular, why, path + " is not a regular file");
        return -1;
    }
    // Reads from here on may wait for the disk as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = info.st_size < 0 ? 0 : uint64_t(info.st_size);
    result = FileReadResult::Read;
    return fd;
}

// Reads up to `count` bytes; fewer only at the end of the file.
bool ReadUpTo(int fd, unsigned char* into, size_t count, size_t& got) {
    got = 0;
    // read may return less than was asked for: with count 10, a first read of 6 leaves got at 6
    // and the next asks for 4 at into + 6. An interrupted call is repeated with got unchanged.
    while (got < count) {
        ssize_t n = read(fd, into + got, count - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    return true;
}

template <class Buffer>
FileReadResult ReadWhole(const std::string& path, size_t maxBytes, Buffer& out, std::string* why) {
    uint64_t size = 0;
    FileReadResult result;
    Descriptor fd(OpenRegular(path, size, result, why));
    if (fd.get() < 0) return result;
    // Tested before the resize, so an oversized file costs no memory. A size equal to maxBytes
    // passes.
    if (size > maxBytes)
        return Say(FileReadResult::TooLarge, why,
                   path + " is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) +
                       " expected)");
    Buffer buffer;
    buffer.resize(size_t(size));
    size_t got = 0;
    // Fewer bytes than fstat reported means the file shrank in the meantime, which is treated as a
    // failed read.
    if (!ReadUpTo(fd.get(), reinterpret_cast<unsigned char*>(buffer.data()), buffer.size(), got) ||
        got != buffer.size())
        return Say(FileReadResult::Unreadable, why, path + " could not be read");
    // A file that grew while it was read is not the one that was measured.
    unsigned char extra;
    size_t more = 0;
    if (ReadUpTo(fd.get(), &extra, 1, more) && more != 0)
        return Say(FileReadResult::TooLarge, why, path + " grew while it was read");
    out.swap(buffer);
    return FileReadResult::Read;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes,
                               std::string* why) {
    return ReadWhole(path, maxBytes, bytes, why);
}

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string* why) {
    return ReadWhole(path, maxBytes, text, why);
}

// Has no size limit but count, and a short file is no error: count 16 on a file of 10 bytes gives
// a vector of 10.
FileReadResult ReadRegularFileStart(const std::string& path, size_t count, std::vector<unsigned char>& bytes,
                                    std::string* why) {
    uint64_t size = 0;
    FileReadResult result;
    Descriptor fd(OpenRegular(path, size, result, why));
    if (fd.get() < 0) return result;
    std::vector<unsigned char> buffer(count);
    size_t got = 0;
    if (!ReadUpTo(fd.get(), buffer.data(), count, got))
        return Say(FileReadResult::Unreadable, why, path + " could not be read");
    buffer.resize(got);
    bytes.swap(buffer);
    return FileReadResult::Read;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Not the negation of IsRegularFile: when stat fails, both return false.
bool IsSomethingElseThanAFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool ResolvesInside(const std::string& file, const std::string& folder) {
    std::error_code ec1, ec2;
    const std::filesystem::path real = std::filesystem::canonical(file, ec1);
    const std::filesystem::path base = std::filesystem::canonical(folder, ec2);
    if (ec1 || ec2) return false;
    // Compares whole path components, not characters: for the folder /a/b, the file /a/bc/x stops
    // at b against bc and is outside, while /a/b/x runs through the base and is inside. The folder
    // itself also counts as inside.
    auto inBase = std::mismatch(base.begin(), base.end(), real.begin(), real.end()).first;
    return inBase == base.end();
}

bool WriteWholeFile(const std::string& path, const void* bytes, size_t length) {
    // A symlink or FIFO planted under the name is not followed or fed.
    int raw = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (raw < 0) return false;
    Descriptor fd(raw);
    struct stat info;
    // Truncates here and not by a flag in open, so nothing is cut before the descriptor is known
    // to be a regular file.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(fd.get(), 0) != 0) return false;
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    size_t left = length;
    // write may take part of the bytes, so the rest is offered again from where it stopped. A
    // length of 0 skips the loop and leaves an empty file.
    while (left > 0) {
        ssize_t n = write(fd.get(), at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= size_t(n);
    }
    return true;
}
