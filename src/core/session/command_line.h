#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavilune {

// The program's command line, the same on every desktop:
//     tavilune [--keep-above] [--settings-dir DIR]   start the bar
//     tavilune --autostart on|off                     (where the front end offers it)
//     tavilune --help | --version
// Options are words after one or two dashes, a value after a blank or '='; "--" ends them.

enum class Stacking { normal, keep_above };

// Start the bar.
struct RunBar {
    std::optional<std::string> settings_dir;  // --settings-dir: absolute, ending in a separator
    Stacking stacking = Stacking::normal;     // --keep-above
    bool operator==(const RunBar&) const = default;
};
// The help names the settings file that the other options given choose.
struct ShowHelp {
    std::optional<std::string> settings_dir;  // --settings-dir, when given and a folder
    bool operator==(const ShowHelp&) const = default;
};
struct ShowVersion {
    bool operator==(const ShowVersion&) const = default;
};
enum class Autostart { on, off };
// Write or remove the login entry; the entry starts the bar with the bar options given beside.
struct SetAutostart {
    Autostart autostart;
    RunBar bar;
    bool operator==(const SetAutostart&) const = default;
};
// What was wrong, in one line.
struct UsageError {
    std::string message;
    bool operator==(const UsageError&) const = default;
};

using CommandLineRequest = std::variant<RunBar, ShowHelp, ShowVersion, SetAutostart, UsageError>;

enum class AutostartOption { offered, not_offered };

// What a front end adds to the options every front end has.
struct FrontEndOptions {
    AutostartOption autostart = AutostartOption::not_offered;
    // Its toolkit's own options, let through for the toolkit to take.
    std::vector<std::string> toolkit_options_with_value;
    std::vector<std::string> toolkit_flags;
};

// What stands at the folder named on the command line, as the system finds it.
struct FolderFound {
    enum class Kind { folder, missing, not_a_folder } kind = Kind::missing;
    std::string absolute;  // the folder's absolute path, ending in a separator
};
using FolderLookup = std::function<FolderFound(const std::string& named)>;

// The request that the arguments make, the program's name first. --help wins over
// everything else, then --version, then --autostart. A relative --settings-dir is the
// lookup's business (the current folder's).
CommandLineRequest parse_command_line(const std::vector<std::string>& arguments, const FrontEndOptions& options,
                                      const FolderLookup& find_folder);

// The options that start the bar as `bar` asks: parse_command_line gives `bar` back for them.
std::vector<std::string> bar_arguments(const RunBar& bar);

std::string usage_line();
// Usage, the options, and where the settings are: `settings_file` is the file this start uses;
// an installed program keeps them in the system's `installed_settings_folder`, a portable
// copy in its own folder when it may.
std::string help_text(const FrontEndOptions& options, const std::string& settings_file,
                      const std::string& installed_settings_folder);
std::string version_text();

}  // namespace tavilune
