/*
 * Turns the argument list into one request and builds the texts the program prints for it.
 * read_options checks each argument against the options this front end accepts and gathers them by
 * name. bar_request turns the bar's options into a RunBar, asking the folder lookup about
 * --settings-dir, and parse_command_line picks the request by precedence. bar_arguments writes a
 * RunBar back as arguments that parse to it again, and help_text lists only the options the front
 * end accepts.
 */
#include "core/session/command_line.h"

#include "core/model/application_title.h"

#include <algorithm>

namespace tavilune {

namespace {

constexpr const char* settings_dir_option = "settings-dir";
constexpr const char* autostart_option = "autostart";
constexpr const char* keep_above_option = "keep-above";

struct OptionHelp {
    const char* names;
    const char* text;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

bool is_one_of(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The options given, by name ("help" for "-h" too), with their last value.
struct GivenOptions {
    // Kept in the order given, so a repeated option adds another entry: has() sees any of them and
    // value() the last.
    std::vector<std::pair<std::string, std::string>> values;

    bool has(const std::string& name) const {
        return std::any_of(values.begin(), values.end(), [&](const auto& given) { return given.first == name; });
    }
    // Empty when the option was not given, and for a flag, which is stored with an empty value.
    std::string value(const std::string& name) const {
        std::string last;
        for (const auto& [given, value] : values)
            if (given == name) last = value;
        return last;
    }
};

std::string canonical_name(const std::string& name) {
    if (name == "h") return "help";
    if (name == "v") return "version";
    return name;
}

// Either prefix is taken for any name, so "-settings-dir" and "--h" work too. Toolkit options are
// accepted and gathered by name, but nothing in this file reads them.
std::variant<GivenOptions, UsageError> read_options(const std::vector<std::string>& arguments,
                                                    const FrontEndOptions& options) {
    std::vector<std::string> with_value{settings_dir_option};
    // --autostart is known only when the front end offers it; otherwise it fails as an unknown
    // option.
    if (options.autostart == AutostartOption::offered) with_value.push_back(autostart_option);
    with_value.insert(with_value.end(), options.toolkit_options_with_value.begin(),
                      options.toolkit_options_with_value.end());
    std::vector<std::string> flags{"h", "help", "v", "version", keep_above_option};
    flags.insert(flags.end(), options.toolkit_flags.begin(), options.toolkit_flags.end());

    GivenOptions given;
    bool options_ended = false;
    // Starts at 1 because the first argument is the program's name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // No argument without a dash is taken, nor a lone "-", nor anything after "--", not even a
        // second "--".
        if (options_ended || argument.size() < 2 || argument[0] != '-')
            return UsageError{"Unexpected argument " + quoted(argument) + "."};
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        // For example "--settings-dir=/tmp" gives word "settings-dir=/tmp", '=' at 12, name
        // "settings-dir" and value "/tmp"; "-h" gives name "h", stored as "help".
        const std::string word = argument.substr(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (is_one_of(name, with_value)) {
            if (equals != std::string::npos) {
                given.values.emplace_back(name, word.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // The next argument is the value whatever it holds, even one that starts with a
                // dash.
                given.values.emplace_back(name, arguments[++i]);
            } else {
                return UsageError{"Missing value after " + quoted(argument) + "."};
            }
        } else if (is_one_of(name, flags)) {
            if (equals != std::string::npos) return UsageError{"Unexpected value after " + quoted(argument) + "."};
            given.values.emplace_back(canonical_name(name), std::string());
        } else {
            return UsageError{"Unknown option " + quoted(name) + "."};
        }
    }
    return given;
}

std::variant<RunBar, UsageError> bar_request(const GivenOptions& given, const FolderLookup& find_folder) {
    RunBar bar;
    if (given.has(keep_above_option)) bar.stacking = Stacking::keep_above;
    if (!given.has(settings_dir_option)) return bar;
    const std::string value = given.value(settings_dir_option);
    // An empty value never reaches the lookup: the default FolderFound has kind missing, so the
    // error reads "no such directory: ''".
    const FolderFound found = value.empty() ? FolderFound{} : find_folder(value);
    switch (found.kind) {
    case FolderFound::Kind::missing: return UsageError{"--settings-dir: no such directory: " + quoted(value)};
    case FolderFound::Kind::not_a_folder: return UsageError{"--settings-dir: not a directory: " + quoted(value)};
    case FolderFound::Kind::folder: break;
    }
    bar.settings_dir = found.absolute;
    return bar;
}

}  // namespace

CommandLineRequest parse_command_line(const std::vector<std::string>& arguments, const FrontEndOptions& options,
                                      const FolderLookup& find_folder) {
    const auto read = read_options(arguments, options);
    if (const auto* error = std::get_if<UsageError>(&read)) return *error;
    const GivenOptions& given = std::get<GivenOptions>(read);
    // Computed before --help is looked at, so the lookup runs even for help. A failing
    // --settings-dir only leaves the help without a folder and does not become an error.
    auto bar = bar_request(given, find_folder);
    if (given.has("help")) {
        const auto* run = std::get_if<RunBar>(&bar);
        return ShowHelp{run ? run->settings_dir : std::nullopt};
    }
    // --version also wins over a --settings-dir error, which only a plain start or --autostart
    // reports.
    if (given.has("version")) return ShowVersion{};
    if (const auto* error = std::get_if<UsageError>(&bar)) return *error;
    if (!given.has(autostart_option)) return std::get<RunBar>(bar);
    const std::string autostart = given.value(autostart_option);
    // Only the exact words "on" and "off" are taken; the RunBar of the other options goes with
    // them.
    if (autostart == "on") return SetAutostart{Autostart::on, std::get<RunBar>(bar)};
    if (autostart == "off") return SetAutostart{Autostart::off, std::get<RunBar>(bar)};
    return UsageError{"--autostart takes on or off, not " + quoted(autostart) + "."};
}

// The program's name is not among them, so a caller feeding them back to parse_command_line puts
// it first. The folder goes as its own argument, which read_options takes whatever it starts with.
std::vector<std::string> bar_arguments(const RunBar& bar) {
    std::vector<std::string> arguments;
    if (bar.settings_dir) {
        arguments.push_back(std::string("--") + settings_dir_option);
        arguments.push_back(*bar.settings_dir);
    }
    if (bar.stacking == Stacking::keep_above) arguments.push_back(std::string("--") + keep_above_option);
    return arguments;
}

std::string usage_line() { return "Usage: tavilune [options]"; }

std::string help_text(const FrontEndOptions& options, const std::string& settings_file,
                      const std::string& installed_settings_folder) {
    std::vector<OptionHelp> shown{
        {"-h, --help", "Show this help and exit."},
        {"-v, --version", "Show the version and exit."},
        {"--settings-dir <dir>", "Keep the settings files in <dir>, which must exist."},
    };
    if (options.autostart == AutostartOption::offered)
        shown.push_back({"--autostart <on|off>",
                         "Start the bar at login (on) or no longer (off), then exit; the other options given go "
                         "into the login entry."});
    shown.push_back({"--keep-above", "Keep the bar above other windows."});
    std::string text = usage_line() + "\nA launcher bar: a row of ten buttons that open programs and documents.\n\nOptions:\n";
    for (const OptionHelp& option : shown) {
        std::string line = "  " + std::string(option.names);
        // Pads each name to column 26, with at least two spaces before the text. "  --settings-dir
        // <dir>" has 22 characters and gets 4 spaces; a 25-character line would get 2.
        line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
        text += line + option.text + "\n";
    }
    return text + "\nSettings: " + settings_file + "\n  An installed program keeps them in " + installed_settings_folder +
           ".\n  A portable copy keeps them in its own folder when that holds Tavilune.ini or you may\n"
           "  write to it, otherwise in the same folder as an installed program.\n";
}

std::string version_text() { return std::string("Tavilune ") + program_version + "\n"; }

}  // namespace tavilune
