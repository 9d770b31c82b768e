/*
 * Runs a modal list-view dialog of Start menu applications that the user filters by typing. The
 * constructor sorts the applications once and keeps names_ as views into them. Every list row
 * stores its index into applications_ as lParam, and that index is how the selection, the icons
 * and the result map back to an application, whatever filter is in force. Icons are made only when
 * the list asks for them through LVN_GETDISPINFOW, and they are cached in images_ and the image
 * list. choose_application builds the dialog, runs it and returns the application taken, or
 * nothing.
 */
#include "ui/win32/dialogs/application_chooser_dialog.h"

#include "core/dialogs/application_chooser_form.h"
#include "core/dialogs/application_names.h"
#include "core/dialogs/shortcut_applications.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_icon_extractor.h"
#include "os/win32/windows_icon_of_image.h"
#include "ui/win32/dialogs/application_chooser_dialog_ids.h"
#include "ui/win32/dialogs/modal_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace tavilune {

namespace {

// The keys that move through a list move through this one from the find field.
LRESULT CALLBACK find_field_procedure(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR list) {
    // The subclass is removed as the field is destroyed; the message still goes on to the default
    // handling below.
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(field, find_field_procedure, id);
    // Only key-downs of Up, Down, Page Up and Page Down are redirected; every other key and
    // message, key-ups included, stays with the edit control.
    const bool moves = message == WM_KEYDOWN && (w == VK_UP || w == VK_DOWN || w == VK_PRIOR || w == VK_NEXT);
    if (!moves) return ::DefSubclassProc(field, message, w, l);
    ::SendMessageW(reinterpret_cast<HWND>(list), message, w, l);
    return 0;
}

class ApplicationChooserDialog final : public ModalDialog {
public:
    ApplicationChooserDialog(std::vector<StartMenuApplication> applications, WindowsIconExtractor& icons,
                             std::string own_executable)
        : applications_(std::move(applications)), icons_(icons), own_executable_(std::move(own_executable)) {
        // A stable sort keeps the Start menu's order among names that comes_before ranks equal.
        std::stable_sort(applications_.begin(), applications_.end(),
                         [](const StartMenuApplication& a, const StartMenuApplication& b) {
                             return comes_before(a.name, b.name);
                         });
        // Views into applications_' names, in the same order, so a position in names_ is the same
        // application's position in applications_; they stay valid only while applications_ is not
        // resized or reordered.
        for (const StartMenuApplication& application : applications_) names_.emplace_back(application.name);
        images_.assign(applications_.size(), no_image);
    }
    ~ApplicationChooserDialog() override {
        if (image_list_ != nullptr) ::ImageList_Destroy(image_list_);
    }

    const std::optional<StartMenuApplication>& chosen() const { return chosen_; }

private:
    // Marks an icon not yet asked for; I_IMAGENONE in images_ instead records an attempt that gave
    // no icon.
    static constexpr int no_image = -1;

    void initialise() override;
    void command(int id, int notification) override;
    INT_PTR message(UINT message, WPARAM w, LPARAM l) override;

    HWND list() const { return control(APPLICATION_CHOOSER_LIST); }
    void filter();
    // The position in applications_ of the chosen item; nothing while none is chosen.
    std::optional<std::size_t> chosen_position() const;
    void take_chosen();
    int image_of(std::size_t position);

    std::vector<StartMenuApplication> applications_;
    std::vector<std::string_view> names_;  // of applications_
    std::vector<int> images_;              // each application's in the image list, once shown
    WindowsIconExtractor& icons_;
    std::string own_executable_;
    HIMAGELIST image_list_ = nullptr;
    std::optional<StartMenuApplication> chosen_;
};

void ApplicationChooserDialog::initialise() {
    using namespace application_chooser_form;
    set_title(caption);
    set_caption(APPLICATION_CHOOSER_FIND_LABEL, find_caption);
    set_caption(IDOK, ok_caption);
    set_caption(IDCANCEL, cancel_caption);
    place(APPLICATION_CHOOSER_FIND_LABEL, find_label);
    place(APPLICATION_CHOOSER_FIND_FIELD, find_field);
    place(APPLICATION_CHOOSER_LIST, application_list);
    place(IDOK, ok_button);
    place(IDCANCEL, cancel_button);

    const int side = icon_side_for(scale());
    // Masked 32-bit images of the scaled icon side, with room for 16 at first and growing by 16.
    image_list_ = ::ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, 16, 16);
    ::SendMessageW(list(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(image_list_));
    ::SendMessageW(list(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT inside{};
    ::GetClientRect(list(), &inside);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // One column as wide as the list less a vertical scroll bar at the window's DPI, so the names
    // fit without a horizontal scroll bar once the vertical one shows.
    column.cx = inside.right - ::GetSystemMetricsForDpi(SM_CXVSCROLL, ::GetDpiForWindow(handle()));
    ::SendMessageW(list(), LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));

    ::SetWindowSubclass(control(APPLICATION_CHOOSER_FIND_FIELD), find_field_procedure, 0,
                        reinterpret_cast<DWORD_PTR>(list()));
    // Fills the list from the field's text before the user types anything.
    filter();
    give_focus(APPLICATION_CHOOSER_FIND_FIELD);
}

void ApplicationChooserDialog::command(int id, int notification) {
    // Enter and Escape reach the dialog as IDOK and IDCANCEL with notification 0, which is
    // BN_CLICKED, so they take the same paths as the buttons.
    if (id == APPLICATION_CHOOSER_FIND_FIELD && notification == EN_CHANGE) filter();
    if (notification != BN_CLICKED) return;
    // take_chosen does nothing while no row is selected, so the dialog stays open.
    if (id == IDOK) take_chosen();
    if (id == IDCANCEL) end(IDCANCEL);
}

INT_PTR ApplicationChooserDialog::message(UINT message, WPARAM, LPARAM l) {
    if (message != WM_NOTIFY) return FALSE;
    const auto* header = reinterpret_cast<const NMHDR*>(l);
    if (header->idFrom != APPLICATION_CHOOSER_LIST) return FALSE;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        // For LVN_GETDISPINFOW the header is the start of an NMLVDISPINFOW.
        auto* shown = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header));
        if ((shown->item.mask & LVIF_IMAGE) != 0) {
            // lParam is the position in applications_ that filter stored with the row.
            shown->item.iImage = image_of(static_cast<std::size_t>(shown->item.lParam));
            // LVIF_DI_SETITEM makes the list keep the image index, so it does not ask again for
            // this row.
            shown->item.mask |= LVIF_DI_SETITEM;
        }
        return TRUE;
    }
    case LVN_ITEMCHANGED:
        ::EnableWindow(control(IDOK), chosen_position().has_value());
        return TRUE;
    case NM_DBLCLK:
        // iItem is -1 for a double click on empty space in the list.
        if (reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem >= 0) take_chosen();
        return TRUE;
    default:
        return FALSE;
    }
}

// The list shows the names holding the find field's text, the first of them chosen.
void ApplicationChooserDialog::filter() {
    const HWND field = control(APPLICATION_CHOOSER_FIND_FIELD);
    // The buffer has room for the terminator; the resize keeps only the characters actually
    // copied.
    std::wstring typed(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(::GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()))));

    ::SendMessageW(list(), WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list(), LVM_DELETEALLITEMS, 0, 0);
    int row = 0;
    // names_holding gives positions in names_, which are positions in applications_ as well.
    for (const std::size_t position : names_holding(names_, utf8_text(typed))) {
        std::wstring name = wide_text(applications_[position].name);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = row++;
        item.pszText = name.data();
        // A known image index, or the I_IMAGENONE of a failed attempt, goes in directly; otherwise
        // I_IMAGECALLBACK leaves the icon to LVN_GETDISPINFOW.
        item.iImage = images_[position] == no_image ? I_IMAGECALLBACK : images_[position];
        item.lParam = static_cast<LPARAM>(position);
        ::SendMessageW(list(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Selecting the first row raises LVN_ITEMCHANGED, which turns OK on.
    if (row > 0) {
        LVITEMW first{};
        first.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        first.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
        ::SendMessageW(list(), LVM_ENSUREVISIBLE, 0, FALSE);
    }
    ::SendMessageW(list(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list(), nullptr, TRUE);
    ::EnableWindow(control(IDOK), chosen_position().has_value());
}

std::optional<std::size_t> ApplicationChooserDialog::chosen_position() const {
    // Starting from -1 finds the first selected row from the top.
    const auto row = static_cast<int>(::SendMessageW(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) return std::nullopt;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!::SendMessageW(list(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return std::nullopt;
    return static_cast<std::size_t>(item.lParam);
}

void ApplicationChooserDialog::take_chosen() {
    const std::optional<std::size_t> position = chosen_position();
    if (!position) return;
    // The application is copied out before the dialog ends, so the result outlives the list and
    // the dialog.
    chosen_ = applications_[*position];
    end(IDOK);
}

// Each icon is made when the list first shows its application, as the bar would show the
// shortcut's slot; one that cannot be made shows none.
int ApplicationChooserDialog::image_of(std::size_t position) {
    // Any value other than no_image is final, so an icon that could not be made is not tried
    // again.
    if (images_[position] != no_image) return images_[position];
    const IconHandle icon = shortcut_icon(icons_, applications_[position].shortcut, own_executable_);
    const HICON handle = icon ? windows_icon_of(*icon) : nullptr;
    // The image list takes its own copy of the icon, which is why the handle can be destroyed just
    // below.
    const int added = handle != nullptr ? ::ImageList_AddIcon(image_list_, handle) : -1;
    images_[position] = added >= 0 ? added : I_IMAGENONE;
    if (handle != nullptr) ::DestroyIcon(handle);
    return images_[position];
}

}  // namespace

std::optional<StartMenuApplication> choose_application(WindowsIconExtractor& icons, const std::string& own_executable,
                                                       HWND owner) {
    // The list view class must be registered before the dialog template creates the list.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&classes);
    ApplicationChooserDialog dialog(start_menu_applications(), icons, own_executable);
    // The result of run is not needed: chosen_ is set only through take_chosen, so Cancel, Escape
    // or closing the dialog gives nothing.
    dialog.run(owner, APPLICATION_CHOOSER_DIALOG, application_chooser_form::client, Beside::right_or_left);
    return dialog.chosen();
}

}  // namespace tavilune
