#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <variant>

namespace tavilune {

enum class Stacking { normal, keep_above };

// Start the bar.
struct RunBar {
    std::optional<std::string> settings_dir;  // --settings-dir: absolute, ending in '/'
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

// The request that the arguments make, the program's name first. --help wins over
// everything else, then --version, then --autostart. Qt's own options (-platform, -display,
// -session ...) are let through for the application object, which takes them itself. A
// relative --settings-dir is taken from the current directory.
CommandLineRequest parse_command_line(const QStringList& arguments);

// The options that start the bar as `bar` asks: parse_command_line gives `bar` back for them.
QStringList bar_arguments(const RunBar& bar);

// What --autostart did, as one line for standard output.
enum class AutostartDone { written, removed, none_to_remove };
std::string autostart_done_text(AutostartDone done, const std::string& entry_path, const std::string& exec_line);

std::string usage_line();
// Usage, the options, and where the settings are: settings_file is the file this start uses.
std::string help_text(const std::string& settings_file);
std::string version_text();

}  // namespace tavilune
