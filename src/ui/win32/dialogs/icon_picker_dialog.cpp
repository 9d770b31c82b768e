/*
 * Runs the icon-picker dialog: a drive combo box, a folder tree list and a file list choose an
 * icon file, and a strip of icon cells painted into a PictureBox pages through that file's icons.
 * IconPickerState holds the chosen file, page and cell and decides whether OK is on; the dialog
 * fills the Win32 lists from the drives and folders, passes clicks on to the state, then repaints
 * the strip and calls set_ok_enabled. Indices are shared between folders_.rows and the folder
 * list's lines, between files_ and the file list, and between drive_roots_ and the combo box. Any
 * change of folder or drive drops the chosen file and clears the strip.
 */
#include "ui/win32/dialogs/icon_picker_dialog.h"

#include "core/dialogs/folder_tree.h"
#include "core/dialogs/icon_picker_form.h"
#include "core/dialogs/icon_picker_state.h"
#include "core/dialogs/icon_strip.h"
#include "core/dialogs/picker_icon.h"
#include "core/icons/file_kinds.h"
#include "core/model/application_title.h"
#include "core/ports/icon_extractor.h"
#include "os/win32/drives.h"
#include "os/win32/folder_entries.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_icon_extractor.h"
#include "ui/win32/dialogs/icon_picker_dialog_ids.h"
#include "ui/win32/dialogs/modal_dialog.h"
#include "ui/win32/dialogs/picture_box.h"
#include "ui/win32/dialogs/strip_accessible.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace tavilune {

namespace {

constexpr char separator = '\\';
// Rows of the drive list when it drops down.
constexpr int dropped_drive_rows = 12;

// Two spaces for each level of depth: a folder at depth 3 gets six spaces before its name.
std::wstring list_text(const std::wstring& text, int depth) {
    return std::wstring(static_cast<std::size_t>(depth) * 2, L' ') + text;
}

// A click on the file already selected counts as a click too: it shows the file's first page
// again. The list box itself reports only a change of selection.
LRESULT CALLBACK file_list_procedure(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR) {
    // The subclass is removed as the list is destroyed; the message still goes on to the default
    // handling.
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(list, file_list_procedure, id);
    if (message != WM_LBUTTONDOWN) return ::DefSubclassProc(list, message, w, l);
    // The selection is read before and after the list's own handling of the click, to tell a new
    // selection from the same one.
    const LRESULT before = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    const LRESULT result = ::DefSubclassProc(list, message, w, l);
    const LRESULT after = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    // The high word is nonzero when the point lies outside the client area, and the low word is
    // the nearest item's index.
    const LRESULT hit = ::SendMessageW(list, LB_ITEMFROMPOINT, 0, l);
    // The notification is sent only when the selection stayed the same and the click landed on
    // that item: with item 4 selected, a click on item 4 sends it, while a click below the last
    // item does not.
    if (after >= 0 && after == before && HIWORD(hit) == 0 && LOWORD(hit) == after)
        ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
    return result;
}

class IconPickerDialog final : public ModalDialog {
public:
    explicit IconPickerDialog(WindowsIconExtractor& extractor) : extractor_(extractor), state_(separator) {}

    // This can hold a choice even when the dialog was cancelled; pick_icon checks how the dialog
    // ended.
    std::optional<IconChoice> choice() const { return state_.choice(); }

private:
    void initialise() override;
    void command(int id, int notification) override;

    void see_icons();
    void clear_strip();
    void outline(int cell, ColourValue colour);
    void set_ok_enabled();

    void show_drives();
    void show_folder(const std::wstring& folder);
    void show_files();
    void file_clicked();
    void folder_opened();
    void drive_changed();
    void enter_drive(const std::wstring& root);
    void next_page();
    void previous_page();
    void strip_pressed(PointerButton button, PixelPoint at);

    WindowsIconExtractor& extractor_;
    IconPickerState state_;
    // Stays null when PictureBox::of gives none, and every use of the strip checks for that.
    PictureBox* strip_ = nullptr;
    std::vector<std::wstring> drive_roots_;
    // The drive the folder list shows.
    std::wstring folder_root_;
    FolderTree folders_;
    std::vector<std::wstring> files_;
};

void IconPickerDialog::initialise() {
    namespace form = icon_picker_form;
    set_title(form::caption);
    set_caption(ICON_PICKER_PREVIOUS_PAGE, form::previous_page_caption);
    set_caption(ICON_PICKER_NEXT_PAGE, form::next_page_caption);
    set_caption(ICON_PICKER_STRIP, form::strip_reader_name);
    set_caption(ICON_PICKER_FILE_LABEL, form::file_caption);
    set_caption(ICON_PICKER_DRIVE_LABEL, form::drive_caption);
    set_caption(ICON_PICKER_FOLDER_LABEL, form::folder_caption);
    set_caption(IDOK, form::ok_caption);
    set_caption(IDCANCEL, form::cancel_caption);
    place(ICON_PICKER_PREVIOUS_PAGE, form::previous_page_button);
    place(ICON_PICKER_STRIP, form::strip);
    place(ICON_PICKER_NEXT_PAGE, form::next_page_button);
    place(ICON_PICKER_FILE_LABEL, form::file_label);
    place(ICON_PICKER_FILE_LIST, form::file_list);
    place(ICON_PICKER_DRIVE_LABEL, form::drive_label);
    place(ICON_PICKER_DRIVE_LIST, form::drive_list);
    place(ICON_PICKER_FOLDER_LABEL, form::folder_label);
    place(ICON_PICKER_FOLDER_LIST, form::folder_list);
    place(IDOK, form::ok_button);
    place(IDCANCEL, form::cancel_button);
    set_font(ICON_PICKER_PREVIOUS_PAGE, form::page_button_point_size, FW_BOLD);
    set_font(ICON_PICKER_NEXT_PAGE, form::page_button_point_size, FW_BOLD);
    ::SendMessageW(control(ICON_PICKER_DRIVE_LIST), CB_SETMINVISIBLE, dropped_drive_rows, 0);
    ::SetWindowSubclass(control(ICON_PICKER_FILE_LIST), file_list_procedure, 0, 0);

    strip_ = PictureBox::of(control(ICON_PICKER_STRIP));
    if (strip_) {
        strip_->set_up(strip_background, scale());
        strip_->on_press = [this](PointerButton button, PixelPoint at) { strip_pressed(button, at); };
        // The accessible object is made only when asked for; selecting a cell through it presses
        // that cell at its icon's origin, as a left click would.
        strip_->accessibility.made_by([this] {
            return make_strip_accessible(control(ICON_PICKER_STRIP), state_, scale(), [this](int cell) {
                strip_pressed(PointerButton::left, strip_icon_origin(cell));
            });
        });
    }

    wchar_t current[MAX_PATH + 1]{};
    // GetCurrentDirectoryW gives 0 on failure and the size it needs when the buffer is too small;
    // in either case the dialog starts from C:\.
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH + 1, current);
    const std::wstring folder = length > 0 && length <= MAX_PATH ? std::wstring(current, length) : L"C:\\";
    // folder_root_ must be set before show_drives, which selects its drive and adds it to the list
    // when no drive matches.
    folder_root_ = root_of(folder);
    show_drives();
    show_folder(folder);
    set_ok_enabled();
    // The user starts from the files of the folder on show.
    give_focus(ICON_PICKER_FILE_LIST);
}

void IconPickerDialog::command(int id, int notification) {
    switch (id) {
    case IDOK:
        // Enter in the folder list opens the folder, as a double click does.
        if (::GetFocus() == control(ICON_PICKER_FOLDER_LIST)) return folder_opened();
        // With no icon chosen, OK leaves the dialog open.
        if (state_.choice()) end(IDOK);
        return;
    case IDCANCEL:
        return end(IDCANCEL);
    case ICON_PICKER_PREVIOUS_PAGE:
        if (notification == BN_CLICKED) previous_page();
        return;
    case ICON_PICKER_NEXT_PAGE:
        if (notification == BN_CLICKED) next_page();
        return;
    case ICON_PICKER_FILE_LIST:
        if (notification == LBN_SELCHANGE) file_clicked();
        return;
    case ICON_PICKER_FOLDER_LIST:
        if (notification == LBN_DBLCLK) folder_opened();
        return;
    case ICON_PICKER_DRIVE_LIST:
        if (notification == CBN_SELCHANGE) drive_changed();
        return;
    default:
        return;
    }
}

void IconPickerDialog::see_icons() {
    if (!strip_) return;
    strip_->clear();
    const WindowsIconExtractor::OneFileKept page(extractor_);
    // Cell 0 shows icon number first_icon() of the source, cell 1 the next, and so on across
    // strip_cell_count cells.
    for (int cell = 0; cell < strip_cell_count; ++cell) {
        const IconHandle icon = icon_or_fallback(extractor_, state_.icon_source(), state_.first_icon() + cell);
        const PixelPoint origin = strip_icon_origin(cell);
        strip_->surface().draw_icon(origin.x, origin.y, icon);
    }
}

void IconPickerDialog::clear_strip() {
    if (strip_) strip_->clear();
}

void IconPickerDialog::set_ok_enabled() { ::EnableWindow(control(IDOK), state_.choice().has_value()); }

void IconPickerDialog::show_drives() {
    drive_roots_ = drive_roots();
    bool listed = false;
    // The last argument makes the comparison ignore case, so "c:\" matches "C:\".
    for (const std::wstring& root : drive_roots_) listed = listed || ::CompareStringOrdinal(root.c_str(), -1, folder_root_.c_str(), -1, TRUE) == CSTR_EQUAL;
    // A folder on a share has no drive letter: its share stands in the list as a drive.
    if (!listed) drive_roots_.push_back(folder_root_);
    HWND drives = control(ICON_PICKER_DRIVE_LIST);
    for (std::size_t index = 0; index < drive_roots_.size(); ++index) {
        ::SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive_caption(drive_roots_[index]).c_str()));
        // The index selected assumes the combo box keeps its strings in the order they were added,
        // which is the order of drive_roots_.
        if (::CompareStringOrdinal(drive_roots_[index].c_str(), -1, folder_root_.c_str(), -1, TRUE) == CSTR_EQUAL)
            ::SendMessageW(drives, CB_SETCURSEL, index, 0);
    }
}

void IconPickerDialog::show_folder(const std::wstring& folder) {
    std::vector<std::string> subfolders;
    for (const std::wstring& name : subfolder_names(folder)) subfolders.push_back(utf8_text(name));
    // The tree holds the root's line, the lines down to the open folder, and its subfolders, with
    // open_row the open folder's line.
    folders_ = folder_tree(utf8_text(folder_root_), utf8_text(folder), subfolders, separator);

    HWND list = control(ICON_PICKER_FOLDER_LIST);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Rows are added in order, so line i of the list is folders_.rows[i].
    for (const FolderRow& row : folders_.rows)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list_text(wide_text(row.name), row.depth).c_str()));
    ::SendMessageW(list, LB_SETCURSEL, folders_.open_row, 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    show_files();
}

void IconPickerDialog::show_files() {
    // The files listed are those of the open folder's row.
    const std::string& folder = folders_.rows[folders_.open_row].path;
    // Only the names is_windows_icon_file accepts are kept.
    files_ = file_names(wide_text(folder), [](std::wstring_view name) { return is_windows_icon_file(utf8_text(name)); });
    HWND list = control(ICON_PICKER_FILE_LIST);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ::SendMessageW(list, LB_INITSTORAGE, files_.size(), files_.size() * 32 * sizeof(wchar_t));
    // file_clicked reads files_ at the list's selected index, so the list must keep files_' order.
    for (const std::wstring& name : files_) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void IconPickerDialog::file_clicked() {
    const LRESULT index = ::SendMessageW(control(ICON_PICKER_FILE_LIST), LB_GETCURSEL, 0, 0);
    // Rejects no selection, which is negative, and an index past files_.
    if (index < 0 || static_cast<std::size_t>(index) >= files_.size()) return;
    state_.file_clicked(folders_.rows[folders_.open_row].path, utf8_text(files_[static_cast<std::size_t>(index)]));
    see_icons();
    set_ok_enabled();
}

// A change of folder or drive: no file, first page, an empty strip.
void IconPickerDialog::folder_opened() {
    const LRESULT index = ::SendMessageW(control(ICON_PICKER_FOLDER_LIST), LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= folders_.rows.size()) return;
    // A double click on the folder already open does nothing, so the chosen file and the strip
    // stay.
    if (static_cast<std::size_t>(index) == folders_.open_row) return;
    // Rebuilding the lists clears the file list's selection, and the state's file is dropped to
    // match.
    show_folder(wide_text(folders_.rows[static_cast<std::size_t>(index)].path));
    state_.source_dropped();
    set_ok_enabled();
    clear_strip();
}

// A drive that cannot be read is refused, and the list goes back to the drive the folder
// list still shows, which counts as choosing that one again.
void IconPickerDialog::drive_changed() {
    HWND drives = control(ICON_PICKER_DRIVE_LIST);
    const LRESULT index = ::SendMessageW(drives, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= drive_roots_.size()) return;
    const std::wstring root = drive_roots_[static_cast<std::size_t>(index)];
    if (drive_readable(root)) return enter_drive(root);
    ::MessageBoxW(handle(), wide_text(icon_picker_form::drive_unavailable_message).c_str(),
                  wide_text(application_title).c_str(), MB_OK | MB_ICONEXCLAMATION);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so putting the old entry back does not re-enter
    // drive_changed.
    for (std::size_t each = 0; each < drive_roots_.size(); ++each)
        if (drive_roots_[each] == folder_root_) ::SendMessageW(drives, CB_SETCURSEL, each, 0);
    // Should that drive have gone too, the folder list keeps what it shows.
    if (drive_readable(folder_root_)) return enter_drive(folder_root_);
    // Neither drive can be read: the folder list keeps its lines, but the file is dropped and the
    // strip emptied.
    state_.source_dropped();
    set_ok_enabled();
    clear_strip();
}

void IconPickerDialog::enter_drive(const std::wstring& root) {
    folder_root_ = root;
    // The drive is opened at the folder drive_current_folder gives for its root.
    show_folder(drive_current_folder(root));
    state_.source_dropped();
    set_ok_enabled();
    clear_strip();
}

void IconPickerDialog::next_page() {
    // Nothing changes when the state has no page to move to.
    if (!state_.next_page()) return;
    see_icons();
    set_ok_enabled();
}

void IconPickerDialog::previous_page() {
    if (!state_.previous_page()) return;
    set_ok_enabled();
    see_icons();
}

void IconPickerDialog::strip_pressed(PointerButton button, PixelPoint at) {
    // The state turns the press into a cell, or into nothing when the press chooses no cell.
    const auto cell = state_.strip_pressed(button, at.x);
    if (!cell) return;
    // Every cell is framed as unselected before the chosen one is framed, so only one selected
    // frame shows.
    for (int each = 0; each < strip_cell_count; ++each) outline(each, strip_unselected_frame);
    outline(*cell, strip_selected_frame);
    set_ok_enabled();
    // Screen readers are told of the newly selected cell.
    notify_strip_selection(control(ICON_PICKER_STRIP), *cell);
}

void IconPickerDialog::outline(int cell, ColourValue colour) {
    if (!strip_) return;
    const StripBox frame = strip_cell_frame(cell);
    // The frame's width and height come from its two corners.
    strip_->surface().box(frame.top_left.x, frame.top_left.y, frame.bottom_right.x - frame.top_left.x,
                          frame.bottom_right.y - frame.top_left.y, colour);
}

}  // namespace

std::optional<IconChoice> pick_icon(WindowsIconExtractor& extractor, HWND owner) {
    // The class must be registered before the dialog template creates the strip control.
    PictureBox::register_class();
    IconPickerDialog picker(extractor);
    // Any ending but IDOK gives nothing, even if the state holds a choice.
    if (picker.run(owner, ICON_PICKER_DIALOG, icon_picker_form::client, Beside::right_or_left) != IDOK) return std::nullopt;
    return picker.choice();
}

}  // namespace tavilune
