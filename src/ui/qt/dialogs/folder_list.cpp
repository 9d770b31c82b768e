#include "ui/qt/dialogs/folder_list.h"

#include <QDir>
#include <QStyle>

namespace tavilune {

namespace {

constexpr int path_role = Qt::UserRole;

QString indented(const QString& name, int depth) { return QString(depth * 2, ' ') + name; }

QString child_path(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { open(item); });
}

void FolderList::show_folder(const QString& top, const QString& path) {
    top_ = top;
    path_ = path.startsWith(top) ? path : top;
    clear();

    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QIcon& icon, const QString& text, const QString& folder) {
        auto* item = new QListWidgetItem(icon, text, this);
        item->setData(path_role, folder);
        return item;
    };

    QString folder = top_;
    int depth = 0;
    QListWidgetItem* open_item = add(open_icon, top_, folder);
    for (const QString& name : path_.mid(top_.size()).split('/', Qt::SkipEmptyParts)) {
        folder = child_path(folder, name);
        open_item = add(open_icon, indented(name, ++depth), folder);
    }
    const QStringList subfolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) add(closed_icon, indented(name, depth + 1), child_path(path_, name));
    setCurrentItem(open_item);
}

void FolderList::open(QListWidgetItem* item) {
    const QString folder = item->data(path_role).toString();
    if (folder == path_) return;
    show_folder(top_, folder);
    if (on_path_changed) on_path_changed();
}

}  // namespace tavilune
