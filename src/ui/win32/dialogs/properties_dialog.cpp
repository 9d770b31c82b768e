#include "ui/win32/dialogs/properties_dialog.h"

#include "core/bar/bar_painting.h"
#include "core/dialogs/browsed_fields.h"
#include "core/dialogs/browse_filters.h"
#include "core/dialogs/picker_icon.h"
#include "core/dialogs/properties_form.h"
#include "core/dialogs/store_edited_slot.h"
#include "core/icons/resolve_icon.h"
#include "core/model/app_state.h"
#include "os/win32/windows_lower_case.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_file_chooser.h"
#include "os/win32/windows_icon_extractor.h"
#include "os/win32/windows_system_colours.h"
#include "ui/win32/bar/dib_surface.h"
#include "ui/win32/dialogs/icon_picker_dialog.h"
#include "ui/win32/dialogs/modal_dialog.h"
#include "ui/win32/dialogs/properties_dialog_ids.h"

namespace tavilune {

namespace {

std::string field_text(HWND field) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return utf8_text(text);
}

void set_field_text(HWND field, const std::string& text) { ::SetWindowTextW(field, wide_text(text).c_str()); }

class PropertiesDialog final : public ModalDialog {
public:
    PropertiesDialog(AppState& state, WindowsIconExtractor& icons, BarPainting& bar, const std::string& own_executable)
        : state_(state),
          icons_(icons),
          bar_(bar),
          own_executable_(own_executable),
          preview_(colours_, [this](const RECT&) { ::InvalidateRect(control(PROPERTIES_ICON_PREVIEW), nullptr, FALSE); }) {}

private:
    void initialise() override;
    void command(int id, int notification) override;
    INT_PTR message(UINT message, WPARAM w, LPARAM l) override;

    void load();
    void change_icon();
    void browse();
    void ok();
    void show_preview(const IconHandle& icon);
    Slot& edited_slot() { return state_.slot_table[static_cast<std::size_t>(state_.edit_slot)]; }

    AppState& state_;
    WindowsIconExtractor& icons_;
    BarPainting& bar_;
    const std::string& own_executable_;
    WindowsSystemColours colours_;
    // The preview keeps what is drawn on it, as the bar does.
    DibSurface preview_;
    // Never shown: carries the picked icon's file from the picker to OK.
    std::string icon_file_;
};

void PropertiesDialog::initialise() {
    using namespace properties_form;
    place(PROPERTIES_ICON_PREVIEW, icon_preview);
    place(PROPERTIES_CHANGE_ICON_BUTTON, change_icon_button);
    place(PROPERTIES_NAME_LABEL, name_label);
    place(PROPERTIES_NAME_FIELD, name_field);
    place(PROPERTIES_COMMAND_LABEL, command_label);
    place(PROPERTIES_COMMAND_FIELD, command_field);
    place(PROPERTIES_BROWSE_BUTTON, browse_button);
    place(PROPERTIES_ARGUMENT_LABEL, argument_label);
    place(PROPERTIES_ARGUMENT_FIELD, argument_field);
    place(PROPERTIES_START_IN_LABEL, start_in_label);
    place(PROPERTIES_START_IN_FIELD, start_in_field);
    place(IDOK, ok_button);
    place(IDCANCEL, cancel_button);
    set_font(IDOK, point_size, FW_BOLD);
    set_font(IDCANCEL, point_size, FW_BOLD);
    for (const int label : {PROPERTIES_NAME_LABEL, PROPERTIES_COMMAND_LABEL, PROPERTIES_ARGUMENT_LABEL,
                            PROPERTIES_START_IN_LABEL}) {
        set_font(label, point_size, FW_NORMAL);
        fit_caption(label);
    }

    // A slot's texts have no length limit; a field would take at most 30,000 typed or pasted
    // characters unless told.
    for (const int field : {PROPERTIES_NAME_FIELD, PROPERTIES_COMMAND_FIELD, PROPERTIES_ARGUMENT_FIELD,
                            PROPERTIES_START_IN_FIELD})
        ::SendMessageW(control(field), EM_SETLIMITTEXT, 0, 0);

    const PixelRect preview_pixels = pixel_rect_of(icon_preview);
    preview_.resize(preview_pixels.width, preview_pixels.height, scale());
    preview_.set_background_colour(button_face);
    load();
    // Typing goes into a field at once, over what it holds.
    give_focus(is_empty(edited_slot()) ? PROPERTIES_COMMAND_FIELD : PROPERTIES_NAME_FIELD);
}

void PropertiesDialog::load() {
    const Slot& slot = edited_slot();
    icon_file_ = slot.icon_file;
    set_field_text(control(PROPERTIES_NAME_FIELD), slot.name);
    set_field_text(control(PROPERTIES_COMMAND_FIELD), slot.command);
    set_field_text(control(PROPERTIES_START_IN_FIELD), slot.start_in);
    set_field_text(control(PROPERTIES_ARGUMENT_FIELD), slot.argument);
    state_.edit_icon_number = slot.icon_number;
    if (is_empty(slot)) return;
    show_preview(resolve_icon(icons_, slot.icon_file, slot.command, state_.edit_icon_number, own_executable_));
}

void PropertiesDialog::command(int id, int notification) {
    if (notification != BN_CLICKED) return;
    switch (id) {
    case PROPERTIES_CHANGE_ICON_BUTTON: change_icon(); break;
    case PROPERTIES_BROWSE_BUTTON: browse(); break;
    case IDOK: ok(); break;
    case IDCANCEL: end(IDCANCEL); break;
    default: break;
    }
}

INT_PTR PropertiesDialog::message(UINT message, WPARAM, LPARAM l) {
    if (message != WM_DRAWITEM) return FALSE;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    if (item->CtlID != PROPERTIES_ICON_PREVIEW) return FALSE;
    const SIZE size = preview_.device_size();
    ::BitBlt(item->hDC, 0, 0, size.cx, size.cy, preview_.device_context(), 0, 0, SRCCOPY);
    return TRUE;
}

void PropertiesDialog::change_icon() {
    const std::optional<IconChoice> choice = pick_icon(icons_, handle());
    if (!choice) return;
    icon_file_ = choice->file;
    state_.edit_icon_number = choice->icon_number;
    show_preview(icon_or_fallback(icons_, choice->file, choice->icon_number));
}

// Each field is written as soon as it is known: a step that fails leaves what the steps
// before it wrote.
void PropertiesDialog::browse() {
    WindowsFileChooser chooser(handle());
    const std::optional<std::string> file = chooser.choose_file("Select Application", application_file_filters(), "");
    if (!file) return;
    const BrowsedFields fields = browsed_fields(*file, windows_lower_case(*file));
    set_field_text(control(PROPERTIES_COMMAND_FIELD), fields.command);
    icon_file_.clear();
    if (!fields.start_in) return;
    set_field_text(control(PROPERTIES_START_IN_FIELD), *fields.start_in);
    if (!fields.name) return;
    set_field_text(control(PROPERTIES_NAME_FIELD), *fields.name);
    show_preview(resolve_icon(icons_, "", fields.command, 0, own_executable_));
    state_.edit_icon_number = 0;
}

void PropertiesDialog::ok() {
    const EditedFields fields{icon_file_, field_text(control(PROPERTIES_NAME_FIELD)),
                              field_text(control(PROPERTIES_COMMAND_FIELD)),
                              field_text(control(PROPERTIES_START_IN_FIELD)),
                              field_text(control(PROPERTIES_ARGUMENT_FIELD))};
    store_edited_slot(edited_slot(), fields, state_.edit_icon_number, icons_, own_executable_);
    bar_.draw_interior();
    bar_.show_icons();
    end(IDOK);
}

void PropertiesDialog::show_preview(const IconHandle& icon) {
    preview_.set_background_colour(button_face);
    preview_.draw_icon(0, 0, icon);
    ::InvalidateRect(control(PROPERTIES_ICON_PREVIEW), nullptr, FALSE);
}

}  // namespace

void show_properties_dialog(AppState& state, WindowsIconExtractor& icons, BarPainting& bar,
                            const std::string& own_executable, HWND bar_window) {
    if (state.edit_slot < 0 || state.edit_slot >= slot_count) return;
    PropertiesDialog dialog(state, icons, bar, own_executable);
    dialog.run(bar_window, PROPERTIES_DIALOG, properties_form::client, Beside::above_or_below);
}

}  // namespace tavilune
