#pragma once

#include "core/dialogs/icon_choice.h"
#include "core/model/icon_handle.h"
#include "ui/qt/dialogs/dialog_window.h"
#include "ui/qt/dialogs/file_chooser.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace tavilune {

class BarPainting;
class IconExtractor;
class PictureBox;
struct AppState;
struct Slot;

// Asks the user for one icon of a file; nothing when cancelled.
using IconPicker = std::function<std::optional<IconChoice>(QWidget* parent)>;
// Asks the user for one of the installed applications: its desktop entry; nothing when cancelled.
using ApplicationPicker = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;

// "Application Property": edits slot `edit_slot` and, on OK, stores it, gives it its icon
// and repaints the bar's icons. Cancel stores nothing.
class PropertiesDialog : public FixedDialog {
public:
    PropertiesDialog(AppState& state, IconExtractor& extractor, BarPainting& bar, std::string own_executable,
          FileChooser& choose_file, IconPicker pick_icon, ApplicationPicker pick_application,
          QWidget* parent = nullptr);

private:
    void load();
    void change_icon();
    void browse();
    void choose_application();
    void fill_from(const std::string& file);
    void ok();
    void show_preview(const IconHandle& icon);
    Slot& edited_slot();

    AppState& state_;
    IconExtractor& extractor_;
    BarPainting& bar_;
    std::string own_executable_;
    FileChooser& choose_file_;
    IconPicker pick_icon_;
    ApplicationPicker pick_application_;

    // Never shown: carries the picked icon's file from the picker to OK.
    std::string icon_file_;
    PictureBox* preview_;
    QLineEdit* name_;
    QLineEdit* command_;
    QLineEdit* argument_;
    QLineEdit* start_in_;
    QPushButton* ok_button_;
};

// Opens the dialog for `edit_slot` and returns when it has closed.
void show_properties_dialog(AppState& state, IconExtractor& extractor, BarPainting& bar,
                            const std::string& own_executable, QWidget* parent);

}  // namespace tavilune
