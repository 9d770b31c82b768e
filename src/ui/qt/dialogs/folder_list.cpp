/*
 * Fills a list widget with the folders from a volume's top down to the open folder, followed by
 * the open folder's subfolders, and stores each row's full path under path_role. show_folder
 * records top and path, asks folder_tree for the rows, adds one item per row and makes the open
 * row current. Activating a row calls open, which runs show_folder again with that row's path and
 * then calls on_path_changed.
 */
#include "ui/qt/dialogs/folder_list.h"

#include "core/dialogs/folder_tree.h"

#include <QDir>
#include <QStyle>

#include <string>
#include <vector>

namespace tavilune {

namespace {

// Item data slot holding each row's full folder path, so open never has to parse the indented
// display text.
constexpr int path_role = Qt::UserRole;

// Two spaces per level: depth 3 puts six spaces before the name.
QString indented(const std::string& name, int depth) { return QString(depth * 2, ' ') + QString::fromStdString(name); }

// Only real subfolders, without "." and "..", sorted by name ignoring case.
std::vector<std::string> subfolders_of(const QString& folder) {
    std::vector<std::string> names;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        names.push_back(name.toStdString());
    return names;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { open(item); });
}

void FolderList::show_folder(const QString& top, const QString& path) {
    top_ = top;
    // A path that does not start with top falls back to top, so the list always begins at the
    // volume's top.
    path_ = path.startsWith(top) ? path : top;
    clear();

    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QIcon& icon, const QString& text, const QString& folder) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(path_role, folder);
        return item;
    };

    // Subfolders are read from the open folder, because only its children are listed.
    const FolderTree tree = folder_tree(top_.toStdString(), path_.toStdString(), subfolders_of(path_), '/');
    QListWidgetItem* open_item = nullptr;
    for (std::size_t row = 0; row < tree.rows.size(); ++row) {
        const FolderRow& folder = tree.rows[row];
        QListWidgetItem* item = add(folder.kind == FolderRow::Kind::open ? open_icon : closed_icon,
                                    indented(folder.name, folder.depth), QString::fromStdString(folder.path));
        // If open_row matches no row, open_item stays null and no row is made current.
        if (row == tree.open_row) open_item = item;
    }
    setCurrentItem(open_item);
}

void FolderList::open(QListWidgetItem* item) {
    const QString folder = item->data(path_role).toString();
    // Activating the folder already open neither rebuilds the list nor reports a change.
    if (folder == path_) return;
    show_folder(top_, folder);
    // Called after the rebuild, so a handler reading path() sees the new folder.
    if (on_path_changed) on_path_changed();
}

}  // namespace tavilune
