/*
 * Adapts the core command-line parser and help text to the Qt front end. Qt's arguments are turned
 * into byte strings and parsed together with the set of Qt's own options, which are let through,
 * and with a lookup that resolves a folder name against the file system. The result of --autostart
 * is formatted as one line of output.
 */
#include "ui/qt/app/qt_command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace tavilune {
namespace {

// QGuiApplication and QApplication read these themselves; a session manager restarts the
// program with -session.
FrontEndOptions qt_front_end() {
    return FrontEndOptions{AutostartOption::offered,
                           {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                            "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"},
                           {"reverse", "sync", "nograb", "dograb", "widgetcount"}};
}

// Relative names resolve against the current directory through absoluteFilePath. cleanPath drops
// "." and ".." parts and any trailing slash, so one slash is added back. For example, "conf/../x"
// run from /home/u gives "/home/u/x/". The root stays "/", with no second slash.
FolderFound find_folder(const std::string& named) {
    const QFileInfo folder(QFile::decodeName(named.c_str()));
    if (!folder.exists()) return {FolderFound::Kind::missing, {}};
    if (!folder.isDir()) return {FolderFound::Kind::not_a_folder, {}};
    std::string absolute = QFile::encodeName(QDir::cleanPath(folder.absoluteFilePath())).toStdString();
    if (absolute.back() != '/') absolute += '/';
    return {FolderFound::Kind::folder, absolute};
}

}  // namespace

CommandLineRequest parse_command_line(const QStringList& arguments) {
    std::vector<std::string> words;
    // Each argument is encoded with the file-name encoding, so that find_folder's decodeName gets
    // the same name back.
    for (const QString& argument : arguments) words.push_back(QFile::encodeName(argument).toStdString());
    return parse_command_line(words, qt_front_end(), find_folder);
}

std::string autostart_done_text(AutostartDone done, const std::string& entry_path, const std::string& exec_line) {
    switch (done) {
        case AutostartDone::written: return "The bar will start at login: " + entry_path + " runs " + exec_line + "\n";
        case AutostartDone::removed: return "The bar will no longer start at login: removed " + entry_path + "\n";
        case AutostartDone::none_to_remove: break;
    }
    // Reached for none_to_remove, which breaks out of the switch, and for any value outside the
    // enum.
    return "The bar was not set to start at login: there is no " + entry_path + "\n";
}

std::string help_text(const std::string& settings_file) {
    return help_text(qt_front_end(), settings_file, "$XDG_CONFIG_HOME/tavilune/ (~/.config/tavilune/)");
}

}  // namespace tavilune
