#include "ui/qt/dialogs/properties_dialog.h"

#include "core/bar/bar_painting.h"
#include "core/dialogs/picker_icon.h"
#include "core/dialogs/properties_form.h"
#include "core/dialogs/store_edited_slot.h"
#include "core/icons/resolve_icon.h"
#include "core/model/app_state.h"
#include "desktop/xdg/browse_fields.h"
#include "ui/qt/dialogs/application_chooser.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/picture_box.h"
#include "ui/qt/dialogs/picture_box_accessible.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace tavilune {

namespace {

QLineEdit* add_field(QDialog& dialog, const char* field_name, TwipRect field_geometry, const char* label_name,
                     const QString& caption, TwipRect label_geometry) {
    QLabel* label = add_label(dialog, label_name, caption, label_geometry, Qt::AlignRight | Qt::AlignTop);
    auto* field = new QLineEdit(&dialog);
    name_by_label(*label, *field);
    field->setObjectName(field_name);
    // A slot's texts have no length limit; a line edit would cut them at 32767 characters.
    field->setMaxLength(std::numeric_limits<int>::max());
    place(*field, field_geometry);
    return field;
}

}  // namespace

PropertiesDialog::PropertiesDialog(AppState& state, IconExtractor& extractor, BarPainting& bar, std::string own_executable,
             FileChooser& choose_file, IconPicker pick_icon, ApplicationPicker pick_application, QWidget* parent)
    : FixedDialog(parent),
      state_(state),
      extractor_(extractor),
      bar_(bar),
      own_executable_(std::move(own_executable)),
      choose_file_(choose_file),
      pick_icon_(std::move(pick_icon)),
      pick_application_(std::move(pick_application)) {
    install_picture_box_accessibility();
    set_up_dialog_window(*this, properties_form::caption, properties_form::client);

    preview_ = new PictureBox(pixel_rect(properties_form::icon_preview), palette().color(QPalette::Window), this);
    preview_->setObjectName("icon_preview");
    preview_->setAccessibleName("Icon");
    QPushButton* change_icon_button = add_button(*this, "change_icon_button", "Change Icon...", properties_form::change_icon_button);
    name_ = add_field(*this, "name_field", properties_form::name_field, "name_label", "Name:",
                      properties_form::name_label);
    command_ = add_field(*this, "command_field", properties_form::command_field, "command_label", "Command:",
                         properties_form::command_label);
    QPushButton* browse_button = add_button(*this, "browse_button", "Browse...", properties_form::browse_button);
    // Under "Browse...", as wide as its caption needs and the window allows.
    QPushButton* applications_button =
        add_button(*this, "applications_button", "Applications...", {4785, 2340, 1245, 375});
    argument_ = add_field(*this, "argument_field", properties_form::argument_field, "argument_label",
                          "Optional Argument:", properties_form::argument_label);
    start_in_ = add_field(*this, "start_in_field", properties_form::start_in_field, "start_in_label", "Start in:",
                          properties_form::start_in_label);
    ok_button_ = add_button(*this, "ok_button", "OK", properties_form::ok_button);
    QPushButton* cancel_button = add_button(*this, "cancel_button", "Cancel", properties_form::cancel_button);
    set_font(*ok_button_, properties_form::point_size, Weight::bold);
    set_font(*cancel_button, properties_form::point_size, Weight::bold);
    make_ok_button(*this, *ok_button_);

    connect(change_icon_button, &QPushButton::clicked, this, [this] { change_icon(); });
    connect(browse_button, &QPushButton::clicked, this, [this] { browse(); });
    connect(applications_button, &QPushButton::clicked, this, [this] { choose_application(); });
    connect(ok_button_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

    load();
    // Typing goes into a field at once, over what it holds: a name with a space in it must
    // not press OK.
    QLineEdit* first = is_empty(edited_slot()) ? command_ : name_;
    first->setFocus();
    first->selectAll();
}

Slot& PropertiesDialog::edited_slot() { return state_.slot_table[static_cast<std::size_t>(state_.edit_slot)]; }

void PropertiesDialog::load() {
    const Slot& slot = edited_slot();
    icon_file_ = slot.icon_file;
    set_field_text(*name_, slot.name);
    set_field_text(*command_, slot.command);
    set_field_text(*start_in_, slot.start_in);
    set_field_text(*argument_, slot.argument);
    state_.edit_icon_number = slot.icon_number;
    if (is_empty(slot)) return;
    show_preview(resolve_icon(extractor_, slot.icon_file, slot.command, state_.edit_icon_number, own_executable_));
}

void PropertiesDialog::change_icon() {
    const std::optional<IconChoice> choice = pick_icon_(this);
    if (!choice) return;
    icon_file_ = choice->file;
    state_.edit_icon_number = choice->icon_number;
    show_preview(icon_or_fallback(extractor_, choice->file, choice->icon_number));
}

void PropertiesDialog::browse() {
    const std::optional<std::string> file =
        choose_file_.choose_file("Select Application", browse_filters(), chooser_start_folder(field_text(*command_)));
    if (file) fill_from(*file);
}

// The chosen application's entry fills the fields as "Browse..." does for that entry; OK is
// all that is left to do, so Enter does it.
void PropertiesDialog::choose_application() {
    const std::optional<std::filesystem::path> entry = pick_application_(this);
    if (!entry) return;
    fill_from(entry->string());
    ok_button_->setFocus();
}

void PropertiesDialog::fill_from(const std::string& file) {
    const BrowseFields fields = browse_fields(file);
    set_field_text(*command_, fields.command);
    icon_file_.clear();
    set_field_text(*start_in_, fields.start_in);
    set_field_text(*name_, fields.name);
    show_preview(resolve_icon(extractor_, "", fields.command, 0, own_executable_));
    state_.edit_icon_number = 0;
}

void PropertiesDialog::ok() {
    const EditedFields fields{icon_file_, field_text(*name_), field_text(*command_), field_text(*start_in_),
                              field_text(*argument_)};
    store_edited_slot(edited_slot(), fields, state_.edit_icon_number, extractor_, own_executable_);
    bar_.draw_interior();
    bar_.show_icons();
    accept();
}

void PropertiesDialog::show_preview(const IconHandle& icon) {
    preview_->clear();
    preview_->draw_icon(icon, {0, 0});
}

void show_properties_dialog(AppState& state, IconExtractor& extractor, BarPainting& bar,
                            const std::string& own_executable, QWidget* parent) {
    if (state.edit_slot < 0 || state.edit_slot >= slot_count) return;
    QtFileChooser choose_file;
    PropertiesDialog dialog(
        state, extractor, bar, own_executable, choose_file,
        [&extractor](QWidget* picker_parent) { return pick_icon(extractor, picker_parent); },
        [](QWidget* chooser_parent) { return choose_application(chooser_parent); }, parent);
    if (parent != nullptr) open_beside(dialog, *parent, Beside::above_or_below);
    dialog.exec();
}

}  // namespace tavilune
