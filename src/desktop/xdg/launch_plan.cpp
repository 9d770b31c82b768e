/*
 * Turns a classified command into a DetachedStart or an OpenFailure without starting anything.
 * plan_launch picks the path by kind. URLs, folders and documents go to plan_opening, which hands
 * them to xdg-open. Programs go to plan_program. Desktop entries go to plan_desktop_entry, which
 * reads the entry, expands its Exec line, locates its program and wraps it in x-terminal-emulator
 * when the entry asks for a terminal. Every plan takes its environment from the request's
 * LaunchContext and its working directory from working_directory, which falls back to the
 * context's directory.
 */
#include "desktop/xdg/launch_plan.h"

#include "core/launch/launch_words.h"
#include "desktop/xdg/desktop_files.h"
#include "os/posix/program_file.h"
#include "os/posix/program_lookup.h"

#include <optional>
#include <sys/stat.h>

namespace tavilune {
namespace {

// `wanted` made absolute when it is an existing folder, else the current directory.
std::string working_directory(const std::string& wanted, const LaunchContext& context) {
    // An embedded NUL would cut the path short at c_str(), so such a text, like an empty one,
    // gives the context's directory.
    if (wanted.empty() || wanted.find('\0') != std::string::npos) return context.directory;
    const std::string directory = absolute_path(wanted, context.directory);
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is accepted; a missing path, a plain file
    // or a failing stat all fall back.
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return context.directory;
    return directory;
}

// A name without '/' is searched on the context's PATH, and any name with '/' is taken as a path
// from the context's directory. It yields nullopt when nothing is found, and sets `unreadable`
// when the lookup itself failed, which callers must check first.
std::optional<std::string> locate_program(const std::string& name, const LaunchContext& context,
                                          std::error_code& unreadable) {
    if (name.find('/') == std::string::npos) return find_on_path(name, context.environment, unreadable);
    std::string path = absolute_path(name, context.directory);
    if (!is_program_file(path, unreadable)) return std::nullopt;
    return path;
}

// Only the target is passed, as xdg-open's one argument after its own path; request.argument is
// dropped.
LaunchPlan plan_opening(const std::string& target, const OpenRequest& request) {
    const LaunchContext& context = request.context;
    std::error_code unreadable;
    const auto opener = find_on_path("xdg-open", context.environment, unreadable);
    // The lookup error is checked before absence, so a failing search is reported as itself rather
    // than as "not found".
    if (unreadable) return OpenFailure{unreadable.message()};
    if (!opener) return OpenFailure{"There is no program to open it with: xdg-open was not found"};
    return DetachedStart{*opener, {*opener, target}, context.environment,
                         working_directory(request.start_in, context)};
}

// `program` is the file classification already found, so no lookup is repeated here.
LaunchPlan plan_program(const std::string& program, const OpenRequest& request) {
    const LaunchContext& context = request.context;
    return DetachedStart{program, program_words(request.command, request.argument), context.environment,
                         working_directory(request.start_in, context)};
}

LaunchPlan plan_desktop_entry(const std::string& file, const OpenRequest& request) {
    const LaunchContext& context = request.context;
    const auto entry = read_desktop_entry(file);
    if (!entry) return OpenFailure{"The desktop entry cannot be read"};
    if (!entry->exec) return OpenFailure{"The desktop entry has no Exec line"};
    // The %i, %c and %k fields come from the entry's Icon=, its Name= (empty text when it has
    // none) and the entry file's own path.
    auto words = desktop_entry_words(*entry->exec, {entry->icon, entry->name.value_or(""), file}, request.argument);
    if (!words) return OpenFailure{"The desktop entry's Exec line is malformed"};

    std::error_code unreadable;
    const auto program = locate_program(words->front(), context, unreadable);
    // Same order as in plan_opening: an error while searching outranks "not found".
    if (unreadable) return OpenFailure{unreadable.message()};
    if (!program) return OpenFailure{"Its program \"" + words->front() + "\" was not found or is not executable"};
    // A non-empty start_in wins over Path=, and either one still passes through
    // working_directory's folder check.
    const std::string directory =
        working_directory(request.start_in.empty() ? entry->path : request.start_in, context);
    if (!entry->terminal) return DetachedStart{*program, std::move(*words), context.environment, directory};

    // `unreadable` is still clear here, since any error from locate_program returned above, so a
    // set value can only come from this lookup.
    const auto terminal = find_on_path("x-terminal-emulator", context.environment, unreadable);
    if (unreadable) return OpenFailure{unreadable.message()};
    if (!terminal) return OpenFailure{"It runs in a terminal, and x-terminal-emulator was not found"};
    return DetachedStart{*terminal, terminal_words(*terminal, *program, std::move(*words)), context.environment,
                         directory};
}

}  // namespace

// A kind outside the listed cases also leaves the switch and ends in plan_desktop_entry.
LaunchPlan plan_launch(const CommandTarget& target, const OpenRequest& request) {
    switch (target.kind) {
    case CommandKind::url:
    case CommandKind::folder:
    case CommandKind::document:
        return plan_opening(target.location, request);
    case CommandKind::program:
        return plan_program(target.location, request);
    case CommandKind::desktop_entry:
        break;
    }
    return plan_desktop_entry(target.location, request);
}

}  // namespace tavilune
