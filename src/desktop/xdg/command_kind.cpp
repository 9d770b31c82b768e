/*
 * Sorts a slot's command into what Open must do with it, checked against the file system.
 */
#include "desktop/xdg/command_kind.h"

#include "core/icons/file_kinds.h"
#include "os/posix/program_file.h"
#include "os/posix/program_lookup.h"

#include <cerrno>
#include <sys/stat.h>

namespace tavilune {
namespace {

bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

Classification classify_command(const OpenRequest& request) {
    const std::string& command = request.command;
    const LaunchContext& context = request.context;
    if (command.empty()) return OpenFailure{"There is no command"};
    if (has_nul(command) || has_nul(request.argument))
        return OpenFailure{"The command or its argument holds a NUL character"};

    std::error_code unreadable;
    const std::string path =
        find_on_path(command, context.environment, unreadable).value_or(absolute_path(command, context.directory));
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // errno is read at once, before a later call can overwrite it.
        const std::error_code missing(errno, std::system_category());
        // A URL is taken as one only when no file by that name exists, so a file named like a URL
        // wins.
        if (is_url(command)) return CommandTarget{CommandKind::url, command};
        return OpenFailure{(unreadable ? unreadable : missing).message()};
    }
    if (S_ISDIR(info.st_mode)) return CommandTarget{CommandKind::folder, path};
    if (S_ISREG(info.st_mode) && is_desktop_entry_file(path)) return CommandTarget{CommandKind::desktop_entry, path};
    if (is_program_file(path, unreadable)) return CommandTarget{CommandKind::program, path};
    // A file that could not be read to tell whether it is a program is reported, not opened as a
    // document.
    if (unreadable) return OpenFailure{unreadable.message()};
    return CommandTarget{CommandKind::document, path};
}

}  // namespace tavilune
