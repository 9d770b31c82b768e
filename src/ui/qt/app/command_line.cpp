/*
 * Turns the program's arguments into one request and back into arguments. add_options declares the
 * program's own options and, hidden from the help, those Qt reads itself, so either kind parses.
 * parse_command_line ranks help over version, then usage errors, then autostart, then a plain
 * start; bar_arguments rebuilds the options that give the same RunBar. The remaining functions
 * build the text printed for usage, help, version and autostart.
 */
#include "ui/qt/app/command_line.h"

#include "core/model/application_title.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace tavilune {
namespace {

// The same long names declare the options and look them up through isSet and value.
const QString help_option = QStringLiteral("help");
const QString version_option = QStringLiteral("version");
const QString settings_dir_option = QStringLiteral("settings-dir");
const QString autostart_option = QStringLiteral("autostart");
const QString keep_above_option = QStringLiteral("keep-above");

// QGuiApplication and QApplication read these themselves; a session manager restarts the
// program with -session.
constexpr std::array qt_options_with_value{"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                           "display", "geometry", "style", "stylesheet"};
constexpr std::array qt_flags{"reverse", "sync", "nograb", "dograb", "widgetcount"};

void add_options(QCommandLineParser& parser) {
    // Qt's options start with one dash and are whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A launcher bar: a row of ten buttons that open programs and documents."));
    parser.addOptions({
        {{QStringLiteral("h"), help_option}, QStringLiteral("Show this help and exit.")},
        {{QStringLiteral("v"), version_option}, QStringLiteral("Show the version and exit.")},
        {settings_dir_option, QStringLiteral("Keep the settings files in <dir>, which must exist."),
         QStringLiteral("dir")},
        {autostart_option,
         QStringLiteral("Start the bar at login (on) or no longer (off), then exit; the other options given go "
                        "into the login entry."),
         QStringLiteral("on|off")},
        {keep_above_option, QStringLiteral("Keep the bar above other windows.")},
    });
    // Declared with a value, "-platform xcb" consumes "xcb" instead of failing as an unknown
    // option or leaving it as a positional argument.
    for (const char* name : qt_options_with_value) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qt_flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

std::string quoted(const QString& text) {
    return "'" + text.toStdString() + "'";
}

// --keep-above is read even when a bad --settings-dir makes the result an error.
std::variant<RunBar, UsageError> bar_request(const QCommandLineParser& parser) {
    RunBar bar;
    if (parser.isSet(keep_above_option)) bar.stacking = Stacking::keep_above;
    if (!parser.isSet(settings_dir_option)) return bar;
    const QString value = parser.value(settings_dir_option);
    const QFileInfo directory(value);
    // An empty value counts as no such directory.
    if (value.isEmpty() || !directory.exists())
        return UsageError{"--settings-dir: no such directory: " + quoted(value)};
    if (!directory.isDir()) return UsageError{"--settings-dir: not a directory: " + quoted(value)};
    // A relative path is made absolute from the current directory and cleanPath drops "." and
    // "..": "cfg/../conf" in /home/u becomes "/home/u/conf", then "/home/u/conf/".
    bar.settings_dir = QFile::encodeName(QDir::cleanPath(directory.absoluteFilePath())).toStdString();
    // cleanPath leaves the root as "/", which already ends in '/' and gets no second one.
    if (bar.settings_dir->back() != '/') *bar.settings_dir += '/';
    return bar;
}

}  // namespace

CommandLineRequest parse_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    add_options(parser);
    // Unknown options and options missing their value make parse fail with Qt's own error text.
    if (!parser.parse(arguments)) return UsageError{parser.errorText().toStdString()};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{"Unexpected argument " + quoted(parser.positionalArguments().constFirst()) + "."};
    // Worked out before --help so the help can name the chosen settings folder; a bad
    // --settings-dir under --help just yields no folder instead of an error.
    auto bar = bar_request(parser);
    if (parser.isSet(help_option)) {
        const auto* options = std::get_if<RunBar>(&bar);
        return ShowHelp{options ? options->settings_dir : std::nullopt};
    }
    if (parser.isSet(version_option)) return ShowVersion{};
    if (const auto* error = std::get_if<UsageError>(&bar)) return *error;
    // The error case has returned above, so `bar` holds a RunBar here.
    if (!parser.isSet(autostart_option)) return std::get<RunBar>(bar);
    const QString autostart = parser.value(autostart_option);
    // The value must match exactly: "ON" is a usage error.
    if (autostart == QStringLiteral("on")) return SetAutostart{Autostart::on, std::get<RunBar>(bar)};
    if (autostart == QStringLiteral("off")) return SetAutostart{Autostart::off, std::get<RunBar>(bar)};
    return UsageError{"--autostart takes on or off, not " + quoted(autostart) + "."};
}

QStringList bar_arguments(const RunBar& bar) {
    QStringList arguments;
    if (bar.settings_dir)
        arguments << QLatin1String("--") + settings_dir_option << QFile::decodeName(bar.settings_dir->c_str());
    if (bar.stacking == Stacking::keep_above) arguments << QLatin1String("--") + keep_above_option;
    return arguments;
}

std::string autostart_done_text(AutostartDone done, const std::string& entry_path, const std::string& exec_line) {
    switch (done) {
        case AutostartDone::written: return "The bar will start at login: " + entry_path + " runs " + exec_line + "\n";
        case AutostartDone::removed: return "The bar will no longer start at login: removed " + entry_path + "\n";
        case AutostartDone::none_to_remove: break;
    }
    // none_to_remove breaks out of the switch to this line, so every enumerator returns a text.
    return "The bar was not set to start at login: there is no " + entry_path + "\n";
}

std::string usage_line() {
    return "Usage: tavilune [options]";
}

std::string help_text(const std::string& settings_file) {
    QCommandLineParser parser;
    add_options(parser);
    // The parser's own usage line names the running executable; ours names the program.
    QString options = parser.helpText();
    // Everything before the first newline goes, the newline kept: "Usage: /usr/bin/tavilune
    // [options]\nA launcher..." becomes "\nA launcher...", which then follows usage_line.
    options.remove(0, options.indexOf(QLatin1Char('\n')));
    return usage_line() + options.toStdString() + "\nSettings: " + settings_file +
           "\n  An installed program keeps them in $XDG_CONFIG_HOME/tavilune/ (~/.config/tavilune/)."
           "\n  A portable copy keeps them in its own folder when that holds Tavilune.ini or you may"
           "\n  write to it, otherwise in the same folder as an installed program.\n";
}

std::string version_text() {
    return std::string("Tavilune ") + program_version + "\n";
}

}  // namespace tavilune
