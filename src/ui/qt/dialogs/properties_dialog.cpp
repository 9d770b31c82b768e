/*
 * Builds the slot properties dialog from form geometry and passes every edit through
 * PropertiesEditor. The four fields show editor_.texts(). Browse and Applications fill them from a
 * chosen file or desktop entry, Change Icon applies the icon picker's choice, and OK hands the
 * typed texts to editor_.ok, whose result edited() returns. The file chooser is held by reference
 * and the two pickers as callables, and show_properties_dialog wires them to the Qt chooser and
 * the icon picker. Nothing is stored by the dialog itself; the caller reads edited() after exec.
 */
#include "ui/qt/dialogs/properties_dialog.h"

#include "core/dialogs/properties_form.h"
#include "desktop/xdg/linux_browse.h"
#include "ui/qt/dialogs/application_chooser.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/picture_box.h"
#include "ui/qt/dialogs/picture_box_accessible.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

namespace tavilune {

namespace {

QLineEdit* add_field(QDialog& dialog, const char* field_name, TwipRect field_geometry, const char* label_name,
                     const QString& caption, TwipRect label_geometry) {
    // Labels are right-aligned against their fields.
    QLabel* label = add_label(dialog, label_name, caption, label_geometry, Qt::AlignRight | Qt::AlignTop);
    auto* field = new QLineEdit(&dialog);
    // Gives the field its accessible name from the label.
    name_by_label(*label, *field);
    field->setObjectName(field_name);
    // A slot's texts have no length limit; a line edit would cut them at 32767 characters.
    field->setMaxLength(std::numeric_limits<int>::max());
    place(*field, field_geometry);
    return field;
}

}  // namespace

PropertiesDialog::PropertiesDialog(PropertiesEditor editor, FileChooser& choose_file, IconPicker pick_icon,
                                   ApplicationPicker pick_application, QWidget* parent)
    : FixedDialog(parent),
      editor_(std::move(editor)),
      choose_file_(choose_file),
      pick_icon_(std::move(pick_icon)),
      pick_application_(std::move(pick_application)) {
    using namespace properties_form;
    install_picture_box_accessibility();
    set_up_dialog_window(*this, caption, client);

    // The preview's background is the window colour, so a blank preview blends with the dialog.
    preview_ = new PictureBox(pixel_rect(icon_preview), palette().color(QPalette::Window), this);
    preview_->setObjectName("icon_preview");
    preview_->setAccessibleName("Icon");
    QPushButton* change_icon = add_button(*this, "change_icon_button", change_icon_caption, change_icon_button);
    name_ = add_field(*this, "name_field", name_field, "name_label", name_caption, name_label);
    command_ = add_field(*this, "command_field", command_field, "command_label", command_caption, command_label);
    QPushButton* browse = add_button(*this, "browse_button", browse_caption, browse_button);
    QPushButton* applications = add_button(*this, "applications_button", applications_caption, applications_button);
    argument_ = add_field(*this, "argument_field", argument_field, "argument_label", argument_caption, argument_label);
    start_in_ = add_field(*this, "start_in_field", start_in_field, "start_in_label", start_in_caption, start_in_label);
    ok_button_ = add_button(*this, "ok_button", ok_caption, ok_button);
    QPushButton* cancel = add_button(*this, "cancel_button", cancel_caption, cancel_button);
    set_font(*ok_button_, point_size, Weight::bold);
    set_font(*cancel, point_size, Weight::bold);
    make_ok_button(*this, *ok_button_);

    connect(change_icon, &QPushButton::clicked, this, [this] { this->change_icon(); });
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(applications, &QPushButton::clicked, this, [this] { choose_application(); });
    connect(ok_button_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    show_texts();
    // Without a preview icon, the box stays blank.
    if (editor_.preview()) show_preview();
    // Typing goes into a field at once, over what it holds: a name with a space in it must
    // not press OK.
    QLineEdit* first = field(editor_.first_field());
    first->setFocus();
    first->selectAll();
}

void PropertiesDialog::change_icon() {
    // A cancelled picker leaves the slot and the preview unchanged.
    const std::optional<IconChoice> choice = pick_icon_(this);
    if (!choice) return;
    editor_.pick_icon(*choice);
    show_preview();
}

void PropertiesDialog::browse() {
    // The chooser starts from a folder that chooser_start_folder derives from the command field's
    // current text, not the saved command.
    const std::optional<std::string> file = choose_file_.choose_file(
        properties_form::browse_chooser_caption, browse_filters(), chooser_start_folder(field_text(*command_)));
    if (file) fill_from(*file);
}

// The chosen application's entry fills the fields as "Browse..." does for that entry; OK is
// all that is left to do, so Enter does it.
void PropertiesDialog::choose_application() {
    const std::optional<std::filesystem::path> entry = pick_application_(this);
    if (!entry) return;
    // A chosen entry goes through the same fill as a browsed file.
    fill_from(entry->string());
    ok_button_->setFocus();
}

// This desktop's rule gives every field.
void PropertiesDialog::fill_from(const std::string& file) {
    // linux_browsed_fields reads command, start folder and name from the file; typed() passes the
    // fields' current text to the editor along with them.
    const LinuxBrowsedFields fields = linux_browsed_fields(file);
    editor_.browse(typed(), BrowsedFields{fields.command, fields.start_in, fields.name});
    // Fields and preview are redrawn from the editor, which replaces what was shown.
    show_texts();
    show_preview();
}

void PropertiesDialog::ok() {
    // edited_ is set before accept, so it is ready when exec returns.
    edited_ = editor_.ok(typed());
    accept();
}

FieldTexts PropertiesDialog::typed() const {
    // The order is name, command, argument, start in, as FieldTexts expects.
    return FieldTexts{field_text(*name_), field_text(*command_), field_text(*argument_), field_text(*start_in_)};
}

void PropertiesDialog::show_texts() {
    const FieldTexts& texts = editor_.texts();
    set_field_text(*name_, texts.name);
    set_field_text(*command_, texts.command);
    set_field_text(*argument_, texts.argument);
    set_field_text(*start_in_, texts.start_in);
}

void PropertiesDialog::show_preview() {
    preview_->clear();
    // Drawn at the box's top left.
    preview_->draw_icon(editor_.preview(), {0, 0});
}

QLineEdit* PropertiesDialog::field(PropertiesField which) const {
    switch (which) {
    case PropertiesField::name: return name_;
    case PropertiesField::command: return command_;
    case PropertiesField::argument: return argument_;
    case PropertiesField::start_in: return start_in_;
    }
    // Reached only for a value outside the four enumerators.
    return name_;
}

std::optional<EditedSlot> show_properties_dialog(const SlotTable& slot_table, int slot, IconExtractor& extractor,
                                                 const std::string& own_executable, QWidget* parent) {
    // The chooser lives in this frame and outlives the dialog, which holds it by reference.
    QtFileChooser choose_file;
    // The icon picker callable captures extractor by reference, which stays valid because the
    // dialog ends within this call.
    PropertiesDialog dialog(
        PropertiesEditor(slot, slot_table[static_cast<std::size_t>(slot)], extractor, own_executable), choose_file,
        [&extractor](QWidget* picker_parent) { return pick_icon(extractor, picker_parent); },
        [](QWidget* chooser_parent) { return choose_application(chooser_parent); }, parent);
    // Without a parent, Qt's default placement is kept.
    if (parent != nullptr) open_beside(dialog, *parent, Beside::above_or_below);
    dialog.exec();
    // Read after exec returns, whether OK or Cancel closed the dialog.
    return dialog.edited();
}

}  // namespace tavilune
