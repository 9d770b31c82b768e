#pragma once

#include "core/dialogs/icon_choice.h"
#include "core/dialogs/icon_picker_state.h"
#include "os/posix/volumes.h"
#include "ui/qt/dialogs/dialog_window.h"

#include <cstddef>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tavilune {

class FolderList;
class IconExtractor;
class PictureBox;

// "Select Icon Path": walks volumes, folders and files, shows a file's icons eight at a
// time and lets the user pick one. It opens on the process's current directory. A folder or
// a file typed into the path field above the file list (with Enter) moves the lists there;
// typing in the file list jumps to a name; a double click on a cell picks it and closes.
class IconPickerDialog : public FixedDialog {
public:
    IconPickerDialog(IconExtractor& extractor, std::vector<Volume> volumes, QWidget* parent = nullptr);

    // Redraws the strip for the file and page on show.
    void see_icons();
    // What OK hands back: set exactly while OK is enabled.
    std::optional<IconChoice> choice() const { return state_.choice(); }

    // For assistive technology: the strip, what it shows, and a cell selected as a left press
    // on it selects it.
    PictureBox* strip() const { return strip_; }
    const IconPickerState& picker_state() const { return state_; }
    void select_cell(int cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void file_clicked(const QListWidgetItem* file);
    void folder_changed();
    void drive_changed(int index);
    void next_page();
    void previous_page();
    void strip_pressed(Qt::MouseButton button, QPoint position);
    void strip_double_clicked(Qt::MouseButton button, QPoint position);
    void go_to_typed_path();
    void move_to_folder(const QString& folder);
    void show_files();
    void set_ok_enabled();

    IconExtractor& extractor_;
    std::vector<Volume> volumes_;
    std::size_t folder_volume_ = 0;
    IconPickerState state_;

    PictureBox* strip_;
    QLineEdit* path_field_;
    QListWidget* files_;
    QComboBox* drives_;
    FolderList* folders_;
    QPushButton* ok_;
};

// Shows the picker over `parent` and returns when it has closed: the chosen icon on OK,
// nothing on Cancel.
std::optional<IconChoice> pick_icon(IconExtractor& extractor, QWidget* parent);

}  // namespace tavilune
