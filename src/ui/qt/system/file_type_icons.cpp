#include "ui/qt/system/file_type_icons.h"

#include "desktop/xdg/mime_folder.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>

namespace tavilune {
namespace {

// Every folder QMimeDatabase reads, as it finds them.
bool every_mime_folder_is_safe() {
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "mime", QStandardPaths::LocateDirectory);
    return std::all_of(folders.begin(), folders.end(), [](const QString& folder) {
        return is_safe_mime_folder(QFile::encodeName(folder).toStdString());
    });
}

}  // namespace

std::vector<std::string> file_type_icon_names(const std::filesystem::path& file) {
    // QMimeDatabase trusts the files it reads and reads all its folders as one: a damaged
    // cache crashes it, a pipe blocks it. It has no way to leave one folder out, and other
    // data folders for the whole process would reach the programs the bar starts; so while
    // one folder is unsafe it is not asked at all, and a document shows the generic icon.
    if (!every_mime_folder_is_safe()) return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(file.c_str()));
    std::vector<std::string> names;
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && (names.empty() || names.front() != name.toStdString())) names.push_back(name.toStdString());
    return names;
}

}  // namespace tavilune
