/*
 * Edits one slot of the table in a modal dialog. A PropertiesEditor holds the slot's texts and
 * icon, which the dialog shows in four edit fields and an owner-drawn preview copied from a
 * DibSurface. Change Icon, Browse and the applications button each pass their result to the editor
 * and then show its texts and preview again. OK gives the editor what was typed and keeps what it
 * returns, which show_properties_dialog() returns; any other ending returns nothing.
 */
#include "ui/win32/dialogs/properties_dialog.h"

#include "core/dialogs/browse_filters.h"
#include "core/dialogs/windows_browsed_fields.h"
#include "core/dialogs/properties_editor.h"
#include "core/dialogs/properties_form.h"
#include "os/win32/windows_lower_case.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_file_chooser.h"
#include "os/win32/windows_icon_extractor.h"
#include "os/win32/windows_system_colours.h"
#include "ui/win32/bar/dib_surface.h"
#include "ui/win32/dialogs/application_chooser_dialog.h"
#include "ui/win32/dialogs/icon_picker_dialog.h"
#include "ui/win32/dialogs/modal_dialog.h"
#include "ui/win32/dialogs/properties_dialog_ids.h"

#include <utility>

namespace tavilune {

namespace {

// One extra character is for the terminator. The string is then cut to the count GetWindowTextW
// copied, which can be less than the length first reported.
std::string field_text(HWND field) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return utf8_text(text);
}

void set_field_text(HWND field, const std::string& text) { ::SetWindowTextW(field, wide_text(text).c_str()); }

int field_id(PropertiesField field) {
    switch (field) {
    case PropertiesField::name: return PROPERTIES_NAME_FIELD;
    case PropertiesField::command: return PROPERTIES_COMMAND_FIELD;
    case PropertiesField::argument: return PROPERTIES_ARGUMENT_FIELD;
    case PropertiesField::start_in: return PROPERTIES_START_IN_FIELD;
    }
    // This line is reached only for a value outside the four cases.
    return PROPERTIES_NAME_FIELD;
}

class PropertiesDialog final : public ModalDialog {
public:
    // colours_ is declared before preview_, so it exists when the surface takes it. Any change to
    // the preview invalidates the whole preview control.
    PropertiesDialog(PropertiesEditor editor, WindowsIconExtractor& icons, std::string own_executable)
        : editor_(std::move(editor)),
          icons_(icons),
          own_executable_(std::move(own_executable)),
          preview_(colours_, [this](const RECT&) { ::InvalidateRect(control(PROPERTIES_ICON_PREVIEW), nullptr, FALSE); }) {}

    const std::optional<EditedSlot>& edited() const { return edited_; }

private:
    void initialise() override;
    void command(int id, int notification) override;
    INT_PTR message(UINT message, WPARAM w, LPARAM l) override;

    void change_icon();
    void browse();
    void choose_application();
    void ok();
    FieldTexts typed() const;
    void show_texts();
    void show_preview();

    PropertiesEditor editor_;
    WindowsIconExtractor& icons_;
    std::string own_executable_;
    WindowsSystemColours colours_;
    // The preview keeps what is drawn on it, as the bar does.
    DibSurface preview_;
    std::optional<EditedSlot> edited_;
};

void PropertiesDialog::initialise() {
    using namespace properties_form;
    set_title(caption);
    set_caption(PROPERTIES_CHANGE_ICON_BUTTON, change_icon_caption);
    set_caption(PROPERTIES_NAME_LABEL, name_caption);
    set_caption(PROPERTIES_COMMAND_LABEL, command_caption);
    set_caption(PROPERTIES_BROWSE_BUTTON, browse_caption);
    set_caption(PROPERTIES_APPLICATIONS_BUTTON, applications_caption);
    set_caption(PROPERTIES_ARGUMENT_LABEL, argument_caption);
    set_caption(PROPERTIES_START_IN_LABEL, start_in_caption);
    set_caption(IDOK, ok_caption);
    set_caption(IDCANCEL, cancel_caption);
    place(PROPERTIES_ICON_PREVIEW, icon_preview);
    place(PROPERTIES_CHANGE_ICON_BUTTON, change_icon_button);
    place(PROPERTIES_NAME_LABEL, name_label);
    place(PROPERTIES_NAME_FIELD, name_field);
    place(PROPERTIES_COMMAND_LABEL, command_label);
    place(PROPERTIES_COMMAND_FIELD, command_field);
    place(PROPERTIES_BROWSE_BUTTON, browse_button);
    place(PROPERTIES_APPLICATIONS_BUTTON, applications_button);
    place(PROPERTIES_ARGUMENT_LABEL, argument_label);
    place(PROPERTIES_ARGUMENT_FIELD, argument_field);
    place(PROPERTIES_START_IN_LABEL, start_in_label);
    place(PROPERTIES_START_IN_FIELD, start_in_field);
    place(IDOK, ok_button);
    place(IDCANCEL, cancel_button);
    // The labels get their font before fit_caption() runs, since it measures each caption in the
    // font the label has at that moment.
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

    // The preview surface takes the form's twip rectangle as 96-dpi pixels at the dialog's scale.
    const PixelRect preview_pixels = pixel_rect_of(icon_preview);
    preview_.resize(preview_pixels.width, preview_pixels.height, scale());
    preview_.set_background_colour(button_face);
    show_texts();
    // When there is no icon, the preview keeps its plain background.
    if (editor_.preview()) show_preview();
    // Typing goes into a field at once, over what it holds.
    give_focus(field_id(editor_.first_field()));
}

void PropertiesDialog::command(int id, int notification) {
    // Only clicks act here, which includes Enter, Escape and Alt+F4 as ModalDialog passes them on.
    // Edit-field notifications such as EN_CHANGE are dropped.
    if (notification != BN_CLICKED) return;
    switch (id) {
    case PROPERTIES_CHANGE_ICON_BUTTON: change_icon(); break;
    case PROPERTIES_BROWSE_BUTTON: browse(); break;
    case PROPERTIES_APPLICATIONS_BUTTON: choose_application(); break;
    case IDOK: ok(); break;
    case IDCANCEL: end(IDCANCEL); break;
    default: break;
    }
}

// The preview control is owner-drawn. WM_DRAWITEM copies the kept surface into its device context,
// and returning TRUE tells the dialog manager the message was handled.
INT_PTR PropertiesDialog::message(UINT message, WPARAM, LPARAM l) {
    if (message != WM_DRAWITEM) return FALSE;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    if (item->CtlID != PROPERTIES_ICON_PREVIEW) return FALSE;
    const SIZE size = preview_.device_size();
    ::BitBlt(item->hDC, 0, 0, size.cx, size.cy, preview_.device_context(), 0, 0, SRCCOPY);
    return TRUE;
}

void PropertiesDialog::change_icon() {
    // The picker runs modal over this dialog; on Cancel, the editor and the preview stay as they
    // were.
    const std::optional<IconChoice> choice = pick_icon(icons_, handle());
    if (!choice) return;
    editor_.pick_icon(*choice);
    show_preview();
}

void PropertiesDialog::browse() {
    WindowsFileChooser chooser(handle());
    const std::optional<std::string> file =
        chooser.choose_file(properties_form::browse_chooser_caption, application_file_filters(), "");
    if (!file) return;
    // The editor gets the fields as they are now, together with the chosen path and its lower-case
    // form, rather than the texts it last showed.
    editor_.browse(typed(), windows_browsed_fields(*file, windows_lower_case(*file)));
    show_texts();
    show_preview();
}

// The chosen application fills every field and the icon; OK is all that is left to do, so
// Enter does it.
void PropertiesDialog::choose_application() {
    // The call is qualified because the member of the same name hides the free function inside
    // this class.
    const std::optional<StartMenuApplication> chosen = tavilune::choose_application(icons_, own_executable_, handle());
    if (!chosen) return;
    editor_.take_shortcut(chosen->name, chosen->shortcut);
    show_texts();
    show_preview();
    ::SendMessageW(handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(IDOK)), TRUE);
}

void PropertiesDialog::ok() {
    // The fields are read while they still exist. edited_ is set only here, so after Cancel it
    // stays empty.
    edited_ = editor_.ok(typed());
    end(IDOK);
}

FieldTexts PropertiesDialog::typed() const {
    return FieldTexts{field_text(control(PROPERTIES_NAME_FIELD)), field_text(control(PROPERTIES_COMMAND_FIELD)),
                      field_text(control(PROPERTIES_ARGUMENT_FIELD)), field_text(control(PROPERTIES_START_IN_FIELD))};
}

void PropertiesDialog::show_texts() {
    // This overwrites whatever was typed with the editor's texts.
    const FieldTexts& texts = editor_.texts();
    set_field_text(control(PROPERTIES_NAME_FIELD), texts.name);
    set_field_text(control(PROPERTIES_COMMAND_FIELD), texts.command);
    set_field_text(control(PROPERTIES_ARGUMENT_FIELD), texts.argument);
    set_field_text(control(PROPERTIES_START_IN_FIELD), texts.start_in);
}

void PropertiesDialog::show_preview() {
    // The background is laid down first, so nothing of an earlier icon shows around the new one.
    preview_.set_background_colour(button_face);
    preview_.draw_icon(0, 0, editor_.preview());
    ::InvalidateRect(control(PROPERTIES_ICON_PREVIEW), nullptr, FALSE);
}

}  // namespace

std::optional<EditedSlot> show_properties_dialog(const SlotTable& slot_table, int slot, WindowsIconExtractor& icons,
                                                 const std::string& own_executable, HWND bar_window) {
    // slot must be a valid index into slot_table. The result of run() is not needed, because
    // edited() is set only by OK.
    PropertiesDialog dialog(PropertiesEditor(slot, slot_table[static_cast<std::size_t>(slot)], icons, own_executable),
                            icons, own_executable);
    dialog.run(bar_window, PROPERTIES_DIALOG, properties_form::client, Beside::above_or_below);
    return dialog.edited();
}

}  // namespace tavilune
