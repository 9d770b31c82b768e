/*
 * Reads and writes whole byte ranges through POSIX descriptors, accepting only regular files for
 * reading. A file's type is checked by name before opening and again on the open descriptor.
 * read_file_start keeps at most max_bytes and tells whether that was the whole file; write_all
 * repeats writes until every byte is out.
 */
#include "os/posix/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace tavilune {

// Returns an open read-only descriptor the caller must close, or -1.
int open_regular_file(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    // Checked again once open: something else may have taken the name in between.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

std::optional<FileStart> read_file_start(const std::string& path, std::size_t max_bytes) {
    const int fd = open_regular_file(path);
    if (fd < 0) return std::nullopt;
    std::optional<FileStart> start(std::in_place);
    std::array<char, 65536> buffer;
    while (start) {
        // One byte more than still fits is asked for: with max_bytes 10 and 4 bytes kept, 7 are
        // wanted, so a file of exactly 10 bytes ends in a read of 0.
        const std::size_t wanted = std::min(buffer.size(), max_bytes - start->bytes.size() + 1);
        const ssize_t got = read(fd, buffer.data(), wanted);
        // A read cut short by a signal is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Any other read error discards what was read so far and reports no file.
            start.reset();
            break;
        }
        if (got == 0) break;
        const auto taken = std::min(static_cast<std::size_t>(got), max_bytes - start->bytes.size());
        start->bytes.append(buffer.data(), taken);
        // One byte more than asked for shows that the file goes on.
        if (taken < static_cast<std::size_t>(got)) {
            start->whole = false;
            break;
        }
    }
    close(fd);
    return start;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress; the
        // descriptor is left open for the caller.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace tavilune
