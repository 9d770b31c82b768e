#pragma once

#include "core/formats/key_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// The keys of a desktop entry's [Desktop Entry] group that this program uses. Other groups
// and unknown keys are passed over, and so are localized keys but those of Name= for the
// messages locale asked for.
struct DesktopEntry {
    std::optional<std::string> name;  // Name=, for the locale, string escapes undone
    std::optional<std::string> exec;  // Exec=, string escapes still in place: see split_exec_line
    std::string path;                 // Path=, the working directory; empty when absent
    bool terminal = false;            // Terminal=true
    std::string icon;                 // Icon=, a theme icon name or a file; empty when absent
    std::string type;                 // Type=: "Application", "Link", "Directory"
    bool hidden = false;              // Hidden=true: the entry counts as deleted
    bool no_display = false;          // NoDisplay=true: not to be shown in menus
    std::string try_exec;             // TryExec=: a program that must be installed
    std::vector<std::string> only_show_in;  // OnlyShowIn=: the desktops that show it
    std::vector<std::string> not_show_in;   // NotShowIn=: the desktops that do not

    bool operator==(const DesktopEntry&) const = default;
};

// `messages_locale` as in localized_value; empty for the untranslated Name=.
DesktopEntry parse_desktop_entry(std::string_view text, std::string_view messages_locale = {});
DesktopEntry desktop_entry_of(const KeyFile& file, std::string_view messages_locale = {});

// A Name= made one line, for a one-line field or list: line breaks become blanks.
std::string name_on_one_line(std::string name);

// What the Exec field codes %i, %c and %k stand for; each empty when the entry has none.
struct ExecFieldValues {
    std::string icon;  // Icon=
    std::string name;  // Name=, for the user's locale
    std::string file;  // the desktop entry file itself
};

// The words of an Exec value, as the program and its arguments: string escapes (\s \n \t
// \r \\) undone, then double-quoted arguments unquoted, then field codes expanded: %i to
// the two words "--icon" and the icon (to nothing without one), %c to the name, %k to the
// file, %% to %; the file codes (%f %F %u %U: no files are given) and the deprecated ones
// (%d %D %n %N %v %m) dropped. An expanded value is taken as it is, never split or unquoted
// again, so %c and %k may stand inside a word or quotes ("--title=%c"). A word that was
// nothing but field codes with nothing to put in disappears. Empty for a malformed line: no
// program, an unclosed quote, a reserved character outside quotes, a backslash in quotes
// before anything but " ` $ \, an unknown field code, %i that is not a word of its own
// outside quotes (it stands for two words), or a program name with '='.
std::optional<std::vector<std::string>> split_exec_line(std::string_view exec, const ExecFieldValues& values = {});

}  // namespace tavilune
