/*
 * Replaces a file's contents in one step. A uniquely named temporary file is made beside the
 * target, given the old file's permission bits, written in full and fsynced. It is then renamed
 * over the target, and the directory is synced. TemporaryFile owns the descriptor, and its
 * destructor unlinks the temporary file on any early return unless rename_to succeeded.
 */
#include "platform/files/replace_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {

namespace {

// Suffixes 0 to 99 after the process id are tried before giving up.
constexpr int name_attempts = 100;

// A new file beside the target, removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // For the target dir/a.ini the names are dir/.a.ini.<pid>.0.tmp, .1.tmp and so on, in the
        // target's own directory, so the rename stays within one file system.
        const std::string stem = (target.parent_path() / ("." + target.filename().string())).string() + "." +
                                 std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < name_attempts && fd_ < 0; ++attempt) {
            name_ = stem + std::to_string(attempt) + ".tmp";
            // 0666 lets the user's umask decide, as for any file the user creates.
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // Only a name clash moves on to the next number; any other error, such as a missing or
            // read-only directory, stops at once.
            if (fd_ < 0 && errno != EEXIST) break;
        }
        // created_ decides whether the destructor unlinks the name.
        created_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        close();
        if (created_ && !renamed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return created_; }

    bool write_and_sync(std::string_view contents, const struct stat* old_file) {
        // The mask 07777 copies the permission, setuid, setgid and sticky bits but not the file
        // type; without an old file, the mode the umask left stays.
        if (old_file != nullptr && ::fchmod(fd_, old_file->st_mode & 07777) != 0) return false;
        while (!contents.empty()) {
            const ssize_t written = ::write(fd_, contents.data(), contents.size());
            // An interrupted write is retried, and a short write loops on the remainder.
            if (written < 0 && errno == EINTR) continue;
            // Zero bytes written with bytes still left counts as a failure, which avoids an
            // endless loop.
            if (written <= 0) return false;
            contents.remove_prefix(static_cast<std::size_t>(written));
        }
        // Closing is part of success, since close can report a write error that was deferred.
        return ::fsync(fd_) == 0 && close();
    }

    bool rename_to(const std::filesystem::path& target) {
        // renamed_ is set only on success, so a failed rename still leaves the temporary file for
        // the destructor to remove.
        renamed_ = ::rename(name_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    bool close() {
        // A descriptor that is already closed returns true, so the close in write_and_sync and the
        // one in the destructor never close twice.
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

std::filesystem::path followed_link(const std::filesystem::path& path) {
    std::error_code error;
    // Only a symbolic link is resolved; when canonical fails, as for a link whose file is missing,
    // the link path itself is used.
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto target = std::filesystem::canonical(path, error);
    return error ? path : target;
}

// Makes the rename itself survive a crash.
void sync_directory(const std::filesystem::path& directory) {
    // An empty parent, as for a bare file name, means the current directory.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened skips the sync, because the rename has already happened.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replace_file(const std::string& path, std::string_view contents) {
    const std::filesystem::path target = followed_link(path);
    struct stat old_file {};
    // A missing target is allowed, and the temporary file then keeps the mode its umask gives.
    const bool exists = ::stat(target.c_str(), &old_file) == 0;
    // AT_EACCESS checks write access with the effective ids, so a read-only file is refused even
    // though rename could replace it.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

    TemporaryFile temporary(target);
    if (!temporary.created()) return false;
    if (!temporary.write_and_sync(contents, exists ? &old_file : nullptr)) return false;
    if (!temporary.rename_to(target)) return false;
    // Its result is not checked, because the new contents are already in place.
    sync_directory(target.parent_path());
    return true;
}

}  // namespace tavilune
