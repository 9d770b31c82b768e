#include "ui/qt/dialogs/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace tavilune {

namespace {

// "All Files (*)", "*.exe (*.exe)": Qt's form of a filter.
QString qt_filter(const FileFilter& filter) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns)
        patterns << (pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern));
    return QString::fromStdString(filter.description) + " (" + patterns.join(' ') + ")";
}

}  // namespace

std::optional<std::string> QtFileChooser::choose_file(const std::string& title, const std::vector<FileFilter>& filters,
                                                      const std::string& start_folder) {
    QStringList names;
    for (const FileFilter& filter : filters) names << qt_filter(filter);
    QString selected_filter = names.value(0);
    const QString file =
        QFileDialog::getOpenFileName(QApplication::activeModalWidget(), QString::fromStdString(title),
                                     QString::fromStdString(start_folder), names.join(";;"), &selected_filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

}  // namespace tavilune
