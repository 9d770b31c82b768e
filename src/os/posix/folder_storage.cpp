/*
 * Reads, replaces, copies, renames and removes files that live in one folder, each file named
 * relative to it. Each name is joined to the folder text as is, so the folder must end in '/' for
 * the files to land inside it. read tells a missing file (plain empty contents) apart from one
 * that cannot be read, which carries the system's reason. replace makes the folder on demand and
 * can give a new file the mode of a file beside it.
 */
#include "os/posix/folder_storage.h"

#include "os/posix/file_access.h"
#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"
#include "os/posix/system_error_text.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <sys/stat.h>

namespace tavilune {

FolderStorage::FolderStorage(std::string folder) : folder_(std::move(folder)) {}

std::string FolderStorage::path_of(const std::string& name) const { return folder_ + name; }

FileContents FolderStorage::read(const std::string& name, std::size_t limit) {
    const std::string path = path_of(name);
    struct stat status {};
    FileContents contents;
    // Only ENOENT counts as missing and returns the contents as constructed; any other failure,
    // such as no permission on the folder, is reported with its reason.
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT) return contents;
        contents.state = FileContents::State::unreadable;
        contents.reason = system_error_text(error);
        return contents;
    }
    // Cleared so that a failure in read_file_start that sets no errno, which here means the path
    // is not a plain file, is told apart from a system error.
    errno = 0;
    auto start = read_file_start(path, limit);
    if (!start) {
        contents.state = FileContents::State::unreadable;
        contents.reason = errno != 0 ? system_error_text(errno) : "it is not a plain file";
        return contents;
    }
    contents.state = FileContents::State::read;
    contents.bytes = std::move(start->bytes);
    contents.whole = start->whole;
    return contents;
}

FileOutcome FolderStorage::replace(const std::string& name, std::string_view contents, const std::string& like) {
    // The settings folder of an installed program is made on its first write.
    if (!make_private_directories(folder_)) return {false, system_error_text(errno)};
    // The mode is copied from `like` only when a name is given and its mode can be read; otherwise
    // replace_file gets nothing for the mode.
    std::optional<mode_t> new_file_mode = like.empty() ? std::nullopt : file_mode(path_of(like));
    // A file made beside another is still the program's own: it must be able to read it back,
    // whatever that other file allows its owner.
    if (new_file_mode) *new_file_mode |= S_IRUSR | S_IWUSR;
    return replace_file(path_of(name), contents, new_file_mode);
}

FileOutcome FolderStorage::copy(const std::string& from, const std::string& to) {
    return copy_file_replacing(path_of(from), path_of(to));
}

FileOutcome FolderStorage::rename(const std::string& from, const std::string& to) {
    // On POSIX a rename over an existing file replaces it in one step.
    if (std::rename(path_of(from).c_str(), path_of(to).c_str()) != 0) return {false, system_error_text(errno)};
    return {true, {}};
}

FileOutcome FolderStorage::remove(const std::string& name) {
    // A file that is already gone counts as removed, so removing twice succeeds.
    if (std::remove(path_of(name).c_str()) != 0 && errno != ENOENT) return {false, system_error_text(errno)};
    return {true, {}};
}

void FolderStorage::remove_leftovers(const std::vector<std::string>& names) {
    for (const std::string& name : names) remove_leftover_temporaries(path_of(name));
}

}  // namespace tavilune
