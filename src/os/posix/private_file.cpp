/*
 * Writes a file for the user alone, through a temporary file beside it that is renamed over the
 * target. The folders on the way are made first, with mode 0700.
 */
#include "os/posix/private_file.h"

#include "os/posix/file_access.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

// Makes `folder` and the missing folders above it, each for the user alone.
bool make_private_folders(const std::filesystem::path& folder) {
    struct stat status {};
    // An existing path that is not a directory fails, and nothing is made over it.
    if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
    // The recursion stops at the root, whose parent path is itself, or when no parent is left.
    if (folder.has_parent_path() && folder.parent_path() != folder && !make_private_folders(folder.parent_path()))
        return false;
    // EEXIST covers a folder made by someone else between the stat and the mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool write_private_file(const std::string& path, std::string_view contents) {
    const std::filesystem::path target(path);
    if (!make_private_folders(target.parent_path())) return false;
    // A hidden name in the target's own folder, for example "a/.state.XXXXXX", keeps the rename on
    // one file system, which rename needs in order to replace the file in one step.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp makes the file for the user alone (0600).
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write_all(fd, contents);
    const bool closed = ::close(fd) == 0;
    // The result of close is checked as well, since a failed write may only show when the file is
    // closed.
    if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace tavilune
