/*
 * Builds a file stamp from stat, following links, with times folded into nanoseconds.
 */
#include "os/posix/posix_file_stamp.h"

#include <cerrno>

#include <sys/stat.h>

namespace tavilune {
namespace {

// For example, 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

}  // namespace

std::optional<FileStamp> stamp_of(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<FileStamp>(FileStamp{}) : std::nullopt;
    return FileStamp{status.st_mode,
                     status.st_dev,
                     status.st_ino,
                     status.st_size,
                     nanoseconds(status.st_mtim),
                     nanoseconds(status.st_ctim)};
}

}  // namespace tavilune
