#include "desktop/xdg/open_command.h"

#include "core/formats/shell_words.h"
#include "core/icons/file_kinds.h"
#include "desktop/xdg/desktop_files.h"
#include "os/posix/detached_process.h"
#include "os/posix/program_file.h"
#include "os/posix/program_lookup.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace tavilune {
namespace {

bool has_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

OpenFailure failure(const std::error_code& error) { return {error.message()}; }

// `wanted` made absolute when it is an existing directory, else the current one.
std::string working_directory(const std::string& wanted, const LaunchContext& context) {
    if (wanted.empty() || has_nul(wanted)) return context.directory;
    const std::string directory = absolute_path(wanted, context.directory);
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return context.directory;
    return directory;
}

OpenOutcome start(const std::string& program, std::vector<std::string> args, const std::string& directory,
                  const LaunchContext& context) {
    const StartResult started = start_detached({program, std::move(args), context.environment, directory});
    if (started.error) return failure(started.error);
    return started.pid;
}

OpenOutcome open_with_opener(const std::string& target, const std::string& directory, const LaunchContext& context) {
    std::error_code unreadable;
    const auto opener = find_on_path("xdg-open", context.environment, unreadable);
    if (unreadable) return failure(unreadable);
    if (!opener) return OpenFailure{"There is no program to open it with: xdg-open was not found"};
    return start(*opener, {*opener, target}, directory, context);
}

std::optional<std::string> locate_program(const std::string& name, const LaunchContext& context,
                                          std::error_code& unreadable) {
    if (name.find('/') == std::string::npos) return find_on_path(name, context.environment, unreadable);
    std::string path = absolute_path(name, context.directory);
    if (!is_program_file(path, unreadable)) return std::nullopt;
    return path;
}

OpenOutcome start_desktop_entry(const std::string& file, const OpenRequest& request) {
    const auto entry = read_desktop_entry(file);
    if (!entry) return OpenFailure{"The desktop entry cannot be read"};
    if (!entry->exec) return OpenFailure{"The desktop entry has no Exec line"};
    auto args = split_exec_line(*entry->exec, {entry->icon, entry->name.value_or(""), file});
    if (!args) return OpenFailure{"The desktop entry's Exec line is malformed"};
    const std::vector<std::string> extra = split_argument(request.argument);
    args->insert(args->end(), extra.begin(), extra.end());

    std::error_code unreadable;
    const auto program = locate_program(args->front(), request.context, unreadable);
    if (unreadable) return failure(unreadable);
    if (!program) return OpenFailure{"Its program \"" + args->front() + "\" was not found or is not executable"};
    const std::string directory =
        working_directory(request.start_in.empty() ? entry->path : request.start_in, request.context);
    if (!entry->terminal) return start(*program, std::move(*args), directory, request.context);

    const auto terminal = find_on_path("x-terminal-emulator", request.context.environment, unreadable);
    if (unreadable) return failure(unreadable);
    if (!terminal) return OpenFailure{"It runs in a terminal, and x-terminal-emulator was not found"};
    args->front() = *program;
    args->insert(args->begin(), {*terminal, "-e"});
    return start(*terminal, std::move(*args), directory, request.context);
}

}  // namespace

OpenOutcome open_command(const OpenRequest& request) {
    const std::string& command = request.command;
    const LaunchContext& context = request.context;
    if (command.empty()) return OpenFailure{"There is no command"};
    if (has_nul(command) || has_nul(request.argument))
        return OpenFailure{"The command or its argument holds a NUL character"};
    const std::string directory = working_directory(request.start_in, context);
    std::error_code unreadable;
    const std::string path =
        find_on_path(command, context.environment, unreadable).value_or(absolute_path(command, context.directory));
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        const std::error_code missing(errno, std::system_category());
        if (is_url(command)) return open_with_opener(command, directory, context);
        return failure(unreadable ? unreadable : missing);
    }
    if (S_ISDIR(info.st_mode)) return open_with_opener(path, directory, context);
    if (S_ISREG(info.st_mode) && is_desktop_entry_file(path)) return start_desktop_entry(path, request);
    if (is_program_file(path, unreadable)) {
        std::vector<std::string> args = split_argument(request.argument);
        args.insert(args.begin(), command);
        return start(path, std::move(args), directory, context);
    }
    if (unreadable) return failure(unreadable);
    return open_with_opener(path, directory, context);
}

}  // namespace tavilune
