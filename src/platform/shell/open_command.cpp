/*
 * Starts what a launcher command names and reports why it could not. open_command refuses an empty
 * command or one holding NUL, resolves it on PATH or as an absolute path, stats the result and
 * picks one route: a directory, a document or an unresolved URL goes to xdg-open; a desktop entry
 * has its Exec line run, inside x-terminal-emulator -e when it asks for a terminal; an executable
 * is started with the argument split into words. Every start goes through start_detached, which
 * hands the child to the reaper, and each path yields nullopt on success or an OpenFailure holding
 * a readable reason.
 */
#include "platform/shell/open_command.h"

#include "icons/file_kinds.h"
#include "platform/files/desktop_entry.h"
#include "platform/shell/detached_process.h"
#include "platform/shell/program_lookup.h"
#include "platform/shell/shell_words.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace tavilune {
namespace {

std::optional<OpenFailure> failure(std::string reason) { return OpenFailure{std::move(reason)}; }

// Calls that take c_str() stop at the first NUL, so a string holding one would name something
// shorter than it says.
bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

// A one-letter scheme would be a Windows drive ("C:\..."), which names nothing here.
bool is_url(const std::string& command) {
    const auto colon = command.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    const auto is_scheme_char = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return std::isalpha(static_cast<unsigned char>(command.front())) &&
           std::all_of(command.begin(), command.begin() + static_cast<std::ptrdiff_t>(colon), is_scheme_char);
}

std::string existing_directory(const std::string& path) {
    struct stat info {};
    // An empty result is what start_detached takes as the current directory, so a start_in that is
    // missing or not a folder falls back to that.
    if (path.empty() || has_nul(path) || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return path;
}

std::optional<OpenFailure> start(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& directory, ChildReaper& reaper) {
    // A zero error_code converts to false, so only a real failure becomes an OpenFailure.
    if (const std::error_code error = start_detached(program, args, directory, reaper))
        return failure(error.message());
    return std::nullopt;
}

std::optional<OpenFailure> open_with_opener(const std::string& target, const std::string& directory,
                                            ChildReaper& reaper) {
    const auto opener = find_on_path("xdg-open");
    if (!opener) return failure("There is no program to open it with: xdg-open was not found");
    // The opener's own path is args[0] and the target its only argument.
    return start(*opener, {*opener, target}, directory, reaper);
}

std::optional<OpenFailure> start_program(const std::string& command, const std::string& program,
                                         const std::string& argument, const std::string& directory,
                                         ChildReaper& reaper) {
    // The command as typed, not its resolved path, becomes args[0]: command "gimp" with argument
    // "a.png" gives {"gimp", "a.png"}, words as split_argument splits them.
    std::vector<std::string> args = split_argument(argument);
    args.insert(args.begin(), command);
    // An ENOEXEC from the exec sends the file to xdg-open as a document.
    const std::error_code error = start_detached(program, args, directory, reaper);
    // Files on FAT or NTFS carry the execute mark whatever they hold.
    if (error == std::errc::executable_format_error) return open_with_opener(program, directory, reaper);
    if (error) return failure(error.message());
    return std::nullopt;
}

std::optional<std::string> locate_program(const std::string& name) {
    // A bare name is looked up on PATH; a name with a slash must itself be an executable file once
    // made absolute.
    if (name.find('/') == std::string::npos) return find_on_path(name);
    std::string path = absolute_path(name);
    if (!is_executable_file(path)) return std::nullopt;
    return path;
}

std::optional<OpenFailure> start_desktop_entry(const std::string& file, const std::string& argument,
                                               const std::string& start_in, ChildReaper& reaper) {
    const auto entry = read_desktop_entry(file);
    if (!entry) return failure("The desktop entry cannot be read");
    if (!entry->exec) return failure("The desktop entry has no Exec line");
    auto args = split_exec_line(*entry->exec);
    if (!args) return failure("The desktop entry's Exec line is malformed");
    const std::vector<std::string> extra = split_argument(argument);
    // The words of the argument come after all the words of the Exec line.
    args->insert(args->end(), extra.begin(), extra.end());

    const auto program = locate_program(args->front());
    if (!program) return failure("Its program \"" + args->front() + "\" was not found or is not executable");
    // A given start_in wins over the entry's Path; whichever is chosen becomes empty when it is
    // not an existing directory.
    const std::string directory = existing_directory(start_in.empty() ? entry->path : start_in);
    if (!entry->terminal) return start(*program, *args, directory, reaper);

    const auto terminal = find_on_path("x-terminal-emulator");
    if (!terminal) return failure("It runs in a terminal, and x-terminal-emulator was not found");
    // args[0] becomes the resolved path, so the terminal need not search for it: Exec "htop"
    // becomes {terminal, "-e", "/usr/bin/htop"}.
    args->front() = *program;
    args->insert(args->begin(), {*terminal, "-e"});
    return start(*terminal, *args, directory, reaper);
}

}  // namespace

std::optional<OpenFailure> open_command(const std::string& command, const std::string& argument,
                                        const std::string& start_in, ChildReaper& reaper) {
    if (command.empty()) return failure("There is no command");
    if (has_nul(command) || has_nul(argument)) return failure("The command or its argument holds a NUL character");
    const std::string directory = existing_directory(start_in);
    // PATH is tried first, so a bare name found there is taken from PATH rather than from a file
    // of that name made absolute.
    const std::string path = find_on_path(command).value_or(absolute_path(command));
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // errno is copied at once, before later calls can overwrite it.
        const int error = errno;
        // Only a command that names nothing on disk is taken as a URL, so "mailto:x" goes to
        // xdg-open.
        if (is_url(command)) return open_with_opener(command, directory, reaper);
        return failure(std::error_code(error, std::system_category()).message());
    }
    // A directory is opened with xdg-open and the argument is not passed on.
    if (S_ISDIR(info.st_mode)) return open_with_opener(path, directory, reaper);
    if (S_ISREG(info.st_mode) && is_desktop_entry_file(path))
        return start_desktop_entry(path, argument, start_in, reaper);
    if (is_executable_file(path)) return start_program(command, path, argument, directory, reaper);
    // Whatever is neither a directory, a desktop entry nor executable is opened as a document,
    // without the argument.
    return open_with_opener(path, directory, reaper);
}

}  // namespace tavilune
