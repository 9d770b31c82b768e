/*
 * Writes and removes the login entry that starts the bar with the desktop session. The Exec value
 * is built in three passes: each word is quoted when it is empty or holds a reserved character,
 * every '%' is doubled so it is not taken as a field code, and the whole line is string-escaped as
 * a key file value. Writing makes the folder first, then replaces the entry.
 */
#include "desktop/xdg/autostart_entry.h"

#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tavilune {
namespace {

// The characters that make an argument need double quotes.
constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
// Those that a backslash must protect inside the quotes.
constexpr std::string_view escaped_in_quotes = "\"`$\\";

std::string quoted_argument(const std::string& argument) {
    // An empty word becomes "" so it still counts as a word; it's $HOME becomes "it's \$HOME",
    // quoted for the space and quote and with $ escaped.
    if (!argument.empty() && argument.find_first_of(reserved) == std::string::npos) return argument;
    std::string quoted = "\"";
    for (const char c : argument) {
        if (escaped_in_quotes.find(c) != std::string_view::npos) quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The key file's own escapes, undone when the value is read, before the Exec rules apply.
std::string string_escaped(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        // Backslashes from quoting are doubled as well, so \$ inside quotes is written as \\$ in
        // the file.
        if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\t') escaped += "\\t";
        else if (c == '\r') escaped += "\\r";
        else escaped += c;
    }
    return escaped;
}

}  // namespace

std::string autostart_entry_path(const std::string& config_home) {
    return config_home + "/autostart/tavilune.desktop";
}

std::string exec_value(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& word : command) {
        if (!line.empty()) line += ' ';
        // Doubling comes after quoting: 50% stays unquoted, as '%' is not reserved, and is written
        // 50%%.
        for (const char c : quoted_argument(word)) line += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return string_escaped(line);
}

std::string autostart_entry_text(const std::vector<std::string>& command) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tavilune\n"
           "GenericName=Launcher Bar\n"
           "Comment=A row of buttons that open programs and documents\n"
           "Icon=tavilune\n"
           "Exec=" + exec_value(command) + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool write_autostart_entry(const std::string& config_home, const std::vector<std::string>& command) {
    const std::string path = autostart_entry_path(config_home);
    return make_private_directories(std::filesystem::path(path).parent_path().string()) &&
           replace_file(path, autostart_entry_text(command)).done;
}

Removal remove_autostart_entry(const std::string& config_home) {
    std::error_code error;
    // remove gives false with no error when nothing is there, which tells none_there from failed.
    const bool removed = std::filesystem::remove(autostart_entry_path(config_home), error);
    if (error) return Removal::failed;
    return removed ? Removal::removed : Removal::none_there;
}

}  // namespace tavilune
