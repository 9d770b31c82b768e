#pragma once

#include "core/dialogs/icon_choice.h"
#include "core/dialogs/properties_editor.h"
#include "core/dialogs/store_edited_slot.h"
#include "core/model/slot_table.h"
#include "ui/qt/dialogs/dialog_window.h"
#include "ui/qt/dialogs/file_chooser.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace tavilune {

class IconExtractor;
class PictureBox;

// Asks the user for one icon of a file; nothing when cancelled.
using IconPicker = std::function<std::optional<IconChoice>(QWidget* parent)>;
// Asks the user for one of the installed applications: its desktop entry; nothing when cancelled.
using ApplicationPicker = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;

// "Application Property": shows `editor` and hands it what the user does. OK gives the
// edit to store; Cancel gives nothing.
class PropertiesDialog : public FixedDialog {
public:
    PropertiesDialog(PropertiesEditor editor, FileChooser& choose_file, IconPicker pick_icon,
                     ApplicationPicker pick_application, QWidget* parent = nullptr);

    // What OK gave; nothing before it, nor after Cancel.
    const std::optional<EditedSlot>& edited() const { return edited_; }

private:
    void change_icon();
    void browse();
    void choose_application();
    void fill_from(const std::string& file);
    void ok();
    FieldTexts typed() const;
    void show_texts();
    void show_preview();
    QLineEdit* field(PropertiesField which) const;

    PropertiesEditor editor_;
    FileChooser& choose_file_;
    IconPicker pick_icon_;
    ApplicationPicker pick_application_;
    std::optional<EditedSlot> edited_;

    PictureBox* preview_;
    QLineEdit* name_;
    QLineEdit* command_;
    QLineEdit* argument_;
    QLineEdit* start_in_;
    QPushButton* ok_button_;
};

// Opens the dialog for slot `slot` of `slot_table` and returns what OK gave when it has closed;
// nothing on Cancel.
std::optional<EditedSlot> show_properties_dialog(const SlotTable& slot_table, int slot, IconExtractor& extractor,
                                                 const std::string& own_executable, QWidget* parent);

}  // namespace tavilune
