#include "os/posix/replace_file.h"

#include "os/posix/file_access.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {

namespace {

namespace fs = std::filesystem;

// What a replacement writes to: the entry itself, or the user's own regular file that the
// entry links to. `existing` is that file's status when it is a regular file.
struct Target {
    fs::path path;
    std::optional<struct stat> existing;
};

Target target_of(const fs::path& entry) {
    struct stat entry_status {};
    if (::lstat(entry.c_str(), &entry_status) != 0) return {entry, std::nullopt};
    if (S_ISREG(entry_status.st_mode)) return {entry, entry_status};
    if (!S_ISLNK(entry_status.st_mode)) return {entry, std::nullopt};
    std::error_code error;
    const fs::path linked = fs::canonical(entry, error);
    struct stat linked_status {};
    if (error || ::stat(linked.c_str(), &linked_status) != 0 || !S_ISREG(linked_status.st_mode) ||
        linked_status.st_uid != ::geteuid())
        return {entry, std::nullopt};
    return {linked, linked_status};
}

fs::path temporary_name(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

// Makes the rename itself survive a crash.
void sync_directory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new file beside the target, removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path name) : name_(std::move(name)) {
        // 0666 lets the user's umask decide, as for any file the user creates.
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        created_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        close();
        if (created_ && !renamed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }

    bool sync_and_rename_to(const fs::path& target) {
        if (::fsync(fd_) != 0 || !close()) return false;
        renamed_ = ::rename(name_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

    fs::path name_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

bool replace_with(const std::string& path, const std::function<bool(int fd)>& write_contents) {
    const Target target = target_of(path);
    if (target.existing && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return false;

    TemporaryFile temporary(temporary_name(target.path));
    if (temporary.fd() < 0) return false;
    if (target.existing && ::fchmod(temporary.fd(), target.existing->st_mode & 07777) != 0) return false;
    if (!write_contents(temporary.fd())) return false;
    if (!temporary.sync_and_rename_to(target.path)) return false;
    sync_directory(target.path.parent_path());
    return true;
}

// A regular file opened for reading (open_regular_file); anything else is never opened.
class RegularFileReader {
public:
    explicit RegularFileReader(const std::string& path) : fd_(open_regular_file(path)) {}
    ~RegularFileReader() { close_fd(); }
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool is_open() const { return fd_ >= 0; }

    bool copy_to(int out) const {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) return true;
            if (!write_all(out, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
        }
    }

private:
    void close_fd() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
};

}  // namespace

bool replace_file(const std::string& path, std::string_view contents) {
    return replace_with(path, [contents](int fd) { return write_all(fd, contents); });
}

bool copy_file_replacing(const std::string& from, const std::string& to) {
    const RegularFileReader source(from);
    if (!source.is_open()) return false;
    return replace_with(to, [&source](int fd) { return source.copy_to(fd); });
}

void remove_leftover_temporary(const std::string& path) {
    const fs::path leftover = temporary_name(target_of(path).path);
    struct stat status {};
    if (::lstat(leftover.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(leftover.c_str());
}

}  // namespace tavilune
