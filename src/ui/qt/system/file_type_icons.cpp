#include "ui/qt/system/file_type_icons.h"

#include <QFile>
#include <QMimeDatabase>

namespace tavilune {

std::vector<std::string> file_type_icon_names(const std::filesystem::path& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(file.c_str()));
    std::vector<std::string> names;
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && (names.empty() || names.front() != name.toStdString())) names.push_back(name.toStdString());
    return names;
}

}  // namespace tavilune
