#include "os/posix/replace_file.h"

#include "os/posix/file_access.h"
#include "os/posix/system_error_text.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporary_suffix = ".tmp";
constexpr std::string_view unique_part = "XXXXXX";

FileOutcome failed(int error) { return {false, system_error_text(error)}; }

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

// ".NAME." the unique part and ".tmp", beside the target.
std::string temporary_prefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// Also the one fixed name per file that earlier versions of the program wrote to.
bool is_temporary_of(const std::string& name, const std::string& prefix) {
    const std::size_t length = name.size();
    return (length == prefix.size() + unique_part.size() + temporary_suffix.size() ||
            length == prefix.size() - 1 + temporary_suffix.size()) &&
           name.starts_with(prefix.substr(0, prefix.size() - 1)) && name.ends_with(temporary_suffix);
}

// Makes the rename itself survive a crash.
void sync_directory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new file beside the target, locked for as long as it is written, and removed again
// unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target)
        : name_((target.parent_path() / (temporary_prefix(target) + std::string(unique_part) +
                                         std::string(temporary_suffix)))
                    .string()) {
        fd_ = ::mkostemps(name_.data(), static_cast<int>(temporary_suffix.size()), O_CLOEXEC);
        error_ = errno;
        if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    ~TemporaryFile() {
        if (fd_ >= 0 && !renamed_) ::unlink(name_.c_str());
        close();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }

    FileOutcome sync_and_rename_to(const fs::path& target) {
        if (::fsync(fd_) != 0) return failed(errno);
        if (::rename(name_.c_str(), target.c_str()) != 0) return failed(errno);
        renamed_ = true;
        return {true, {}};
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

// Writes the contents into an open descriptor; the error number when it cannot.
using ContentsWriter = std::function<int(int fd)>;

// The permission bits the new contents get: a copy's always those of the file it copies.
struct Permissions {
    enum class From { old_file, given } from;
    std::optional<mode_t> mode;  // given, or for a file that does not exist yet
};

FileOutcome replace_with(const std::string& path, Permissions permissions, const ContentsWriter& write) {
    const Target target = target_of(path);
    if (target.existing && ::faccessat(AT_FDCWD, target.path.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
        return failed(errno);
    TemporaryFile temporary(target.path);
    if (temporary.fd() < 0) return failed(temporary.error());
    const bool keep_old = target.existing && permissions.from == Permissions::From::old_file;
    const std::optional<mode_t> mode = keep_old ? std::optional<mode_t>(target.existing->st_mode & 07777) : permissions.mode;
    // mkostemps makes the file for the user alone; a new file's default follows the umask.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    if (::fchmod(temporary.fd(), mode.value_or(0666 & ~umask)) != 0) return failed(errno);
    if (const int error = write(temporary.fd()); error != 0) return failed(error);
    const FileOutcome renamed = temporary.sync_and_rename_to(target.path);
    if (renamed.done) sync_directory(target.path.parent_path());
    return renamed;
}

int write_contents(int fd, std::string_view contents) { return write_all(fd, contents) ? 0 : (errno ? errno : EIO); }

int copy_contents(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        if (!write_all(to, std::string_view(buffer, static_cast<std::size_t>(got)))) return errno ? errno : EIO;
    }
}

}  // namespace

FileOutcome replace_file(const std::string& path, std::string_view contents, std::optional<mode_t> new_file_mode) {
    return replace_with(path, {Permissions::From::old_file, new_file_mode},
                        [contents](int fd) { return write_contents(fd, contents); });
}

FileOutcome copy_file_replacing(const std::string& from, const std::string& to) {
    struct stat status {};
    if (::stat(from.c_str(), &status) != 0) return errno == ENOENT ? FileOutcome{true, {}} : failed(errno);
    errno = 0;
    const int source = open_regular_file(from);
    if (source < 0) return errno != 0 ? failed(errno) : FileOutcome{false, "it is not a plain file"};
    const FileOutcome outcome =
        replace_with(to, {Permissions::From::given, status.st_mode & 07777},
                     [source](int fd) { return copy_contents(source, fd); });
    ::close(source);
    return outcome;
}

void remove_leftover_temporaries(const std::string& path) {
    const fs::path target = target_of(path).path;
    const std::string prefix = temporary_prefix(target);
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!is_temporary_of(name, prefix)) continue;
        const fs::path leftover = entry.path();
        struct stat status {};
        if (::lstat(leftover.c_str(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            ::rmdir(leftover.c_str());
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            // A writer that is still at work holds its lock; one that was killed holds none.
            const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            if (!abandoned) continue;
        }
        ::unlink(leftover.c_str());
    }
}

std::optional<mode_t> file_mode(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 07777;
}

}  // namespace tavilune
