#include "ui/qt/dialogs/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace tavilune {

namespace {

// "All Files (*)", "*.exe (*.exe)": Qt's form of a filter.
QString qt_filter(const FileFilter& filter) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns)
        patterns << (pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(pattern));
    return QString::fromStdString(filter.description) + " (" + patterns.join(' ') + ")";
}

// Qt's own chooser, which stands in where the desktop offers none, gives the columns of its
// detail view fixed widths and cuts what does not fit ("10....KiB", "des...try"). Each
// folder read makes every column as wide as its values, and the chooser wider when its
// columns then need it, as far as the screen allows.
void show_columns_whole(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (files == nullptr) return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, view] {
        for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
        const int missing = view->header()->length() - view->viewport()->width();
        if (missing <= 0) return;
        const int widest = dialog.screen()->availableGeometry().width();
        dialog.resize(std::min(dialog.width() + missing, std::max(widest, dialog.width())), dialog.height());
    });
}

}  // namespace

std::optional<std::string> QtFileChooser::choose_file(const std::string& title, const std::vector<FileFilter>& filters,
                                                      const std::string& start_folder) {
    QStringList names;
    for (const FileFilter& filter : filters) names << qt_filter(filter);
    QFileDialog dialog(QApplication::activeModalWidget(), QString::fromStdString(title),
                       QString::fromStdString(start_folder), names.join(";;"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectNameFilter(names.value(0));
    show_columns_whole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace tavilune
