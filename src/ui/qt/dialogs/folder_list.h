#pragma once

#include <QListWidget>
#include <QString>

#include <functional>

namespace tavilune {

// The folder list of the icon picker: the folders from the volume's top down to the open
// one, then the open one's subfolders. Opening an entry makes it the open folder.
class FolderList : public QListWidget {
public:
    explicit FolderList(QWidget* parent);

    // `path` lies inside `top`, the volume's mount point.
    void show_folder(const QString& top, const QString& path);
    const QString& path() const { return path_; }

    // The user opened another folder.
    std::function<void()> on_path_changed;

private:
    void open(QListWidgetItem* item);

    QString top_;
    QString path_;
};

}  // namespace tavilune
