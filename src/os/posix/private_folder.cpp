/*
 * Makes a folder chain with mode 0700 for each folder it creates. It also checks that a folder is
 * the user's own, is not a link, and is closed to others.
 */
#include "os/posix/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tavilune {

bool make_private_directories(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    // The normal form drops "." parts and folds "a/.." lexically before each part is made.
    const std::filesystem::path directory = std::filesystem::path(path).lexically_normal();
    std::filesystem::path made;
    for (const auto& part : directory) {
        made /= part;
        // An empty part comes from a trailing '/'. EEXIST also covers existing parts such as "/".
        if (part.empty() || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return false;
    }
    // Checked again, because EEXIST is also the answer when a part is a plain file.
    return std::filesystem::is_directory(path, error);
}

bool is_private_folder(const std::string& path, uid_t uid) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
    return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace tavilune
