#pragma once

#include "core/session/command_line.h"

#include <QStringList>

#include <string>

namespace tavilune {

// The core's command line on the Qt desktop: with --autostart, and with Qt's own options
// (-platform, -display, -session ...) let through for the application object, which takes
// them itself. A relative --settings-dir is taken from the current directory.
CommandLineRequest parse_command_line(const QStringList& arguments);

// What --autostart did, as one line for standard output.
enum class AutostartDone { written, removed, none_to_remove };
std::string autostart_done_text(AutostartDone done, const std::string& entry_path, const std::string& exec_line);

// Usage, the options, and where the settings are: settings_file is the file this start uses.
std::string help_text(const std::string& settings_file);

}  // namespace tavilune
