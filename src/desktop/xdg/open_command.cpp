#include "desktop/xdg/open_command.h"

#include "core/formats/shell_words.h"
#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"
#include "os/posix/detached_process.h"
#include "os/posix/program_lookup.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace tavilune {
namespace {

bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

std::string existing_directory(const std::string& path) {
    struct stat info {};
    if (path.empty() || has_nul(path) || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return path;
}

void start(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
           ChildWatcher& watcher, const OpenFailureReport& report) {
    start_detached(program, args, directory, watcher, [report](std::error_code error) {
        if (error) report({error.message()});
    });
}

void open_with_opener(const std::string& target, const std::string& directory, ChildWatcher& watcher,
                      const OpenFailureReport& report) {
    const auto opener = find_on_path("xdg-open");
    if (!opener) return report({"There is no program to open it with: xdg-open was not found"});
    start(*opener, {*opener, target}, directory, watcher, report);
}

void start_program(const std::string& command, const std::string& program, const std::string& argument,
                   const std::string& directory, ChildWatcher& watcher, const OpenFailureReport& report) {
    std::vector<std::string> args = split_argument(argument);
    args.insert(args.begin(), command);
    start_detached(program, args, directory, watcher, [=, &watcher](std::error_code error) {
        // Files on FAT or NTFS carry the execute mark whatever they hold.
        if (error == std::errc::executable_format_error) return open_with_opener(program, directory, watcher, report);
        if (error) report({error.message()});
    });
}

std::optional<std::string> locate_program(const std::string& name) {
    if (name.find('/') == std::string::npos) return find_on_path(name);
    std::string path = absolute_path(name);
    if (!is_executable_file(path)) return std::nullopt;
    return path;
}

void start_desktop_entry(const std::string& file, const std::string& argument, const std::string& start_in,
                         ChildWatcher& watcher, const OpenFailureReport& report) {
    const auto entry = read_desktop_entry(file);
    if (!entry) return report({"The desktop entry cannot be read"});
    if (!entry->exec) return report({"The desktop entry has no Exec line"});
    auto args = split_exec_line(*entry->exec);
    if (!args) return report({"The desktop entry's Exec line is malformed"});
    const std::vector<std::string> extra = split_argument(argument);
    args->insert(args->end(), extra.begin(), extra.end());

    const auto program = locate_program(args->front());
    if (!program) return report({"Its program \"" + args->front() + "\" was not found or is not executable"});
    const std::string directory = existing_directory(start_in.empty() ? entry->path : start_in);
    if (!entry->terminal) return start(*program, *args, directory, watcher, report);

    const auto terminal = find_on_path("x-terminal-emulator");
    if (!terminal) return report({"It runs in a terminal, and x-terminal-emulator was not found"});
    args->front() = *program;
    args->insert(args->begin(), {*terminal, "-e"});
    start(*terminal, *args, directory, watcher, report);
}

}  // namespace

void open_command(const std::string& command, const std::string& argument, const std::string& start_in,
                  ChildWatcher& watcher, OpenFailureReport report) {
    if (command.empty()) return report({"There is no command"});
    if (has_nul(command) || has_nul(argument)) return report({"The command or its argument holds a NUL character"});
    const std::string directory = existing_directory(start_in);
    const std::string path = find_on_path(command).value_or(absolute_path(command));
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (is_url(command)) return open_with_opener(command, directory, watcher, report);
        return report({std::error_code(error, std::system_category()).message()});
    }
    if (S_ISDIR(info.st_mode)) return open_with_opener(path, directory, watcher, report);
    if (S_ISREG(info.st_mode) && is_desktop_entry_file(path))
        return start_desktop_entry(path, argument, start_in, watcher, report);
    if (is_executable_file(path)) return start_program(command, path, argument, directory, watcher, report);
    open_with_opener(path, directory, watcher, report);
}

}  // namespace tavilune
