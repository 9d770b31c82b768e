// What the end-to-end tests of the dialogs read off a dialog of another process: prints, as
// one JSON object on standard output, the visible dialog whose caption is the first
// argument (an empty one for a dialog without a caption) and every control of it: its id,
// class, text, place in the dialog's client area (device pixels), whether it is enabled,
// visible and focused, and a list's items and selection, an edit's selected characters, a
// scroll bar's range and value, a list view's item texts and selection. Ends with status 1 when no such dialog is on show.
//     dialog_controls CAPTION
// With --foreground instead, prints the class of the window that has the keyboard and
// whether it is the bar.
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"
#include "os/win32/windows_instance_guard.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tavilune::utf8_text;

std::string json_text(const std::wstring& text) {
    std::string out = "\"";
    for (const char c : utf8_text(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::wstring class_of(HWND window) {
    wchar_t name[64]{};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring text_of(HWND window) {
    const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The items of a list box or a combo box's list, and the selected one (-1 for none).
std::string list_fields(HWND window, UINT count_message, UINT length_message, UINT text_message, UINT selection_message) {
    const LRESULT count = ::SendMessageW(window, count_message, 0, 0);
    std::string items = "[";
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(window, length_message, i, 0);
        std::wstring item(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
        const LRESULT got = ::SendMessageW(window, text_message, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
        items += (i ? "," : "") + json_text(item);
    }
    const LRESULT selected = ::SendMessageW(window, selection_message, 0, 0);
    return ",\"items\":" + items + "],\"selected\":" + std::to_string(selected);
}

// The item texts of a list view of another process and the selected one (-1 for none): its
// messages that carry a buffer need one in that process.
std::string list_view_fields(HWND window) {
    const auto count = static_cast<int>(::SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
    const auto selected =
        static_cast<int>(::SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    DWORD process_id = 0;
    ::GetWindowThreadProcessId(window, &process_id);
    const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
    constexpr int text_size = 1024;
    void* remote = process ? ::VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + text_size * sizeof(wchar_t),
                                              MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                           : nullptr;
    std::string items = "[";
    for (int i = 0; remote != nullptr && i < count; ++i) {
        auto* remote_text = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = remote_text;
        item.cchTextMax = text_size;
        SIZE_T done = 0;
        ::WriteProcessMemory(process, remote, &item, sizeof item, &done);
        const auto length = static_cast<std::size_t>(
            ::SendMessageW(window, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)));
        std::wstring text(std::min<std::size_t>(length, text_size), L'\0');
        ::ReadProcessMemory(process, remote_text, text.data(), text.size() * sizeof(wchar_t), &done);
        items += (i ? "," : "") + json_text(text);
    }
    if (remote != nullptr) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    if (process != nullptr) ::CloseHandle(process);
    return ",\"items\":" + items + "],\"selected\":" + std::to_string(selected);
}

struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK match(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<Search*>(l);
    if (::IsWindowVisible(window) && class_of(window) == L"#32770" && text_of(window) == search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collect(HWND window, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(window);
    return TRUE;
}

int print_foreground() {
    const HWND foreground = ::GetForegroundWindow();
    const bool bar = foreground != nullptr && foreground == ::FindWindowW(tavilune::bar_window_class, nullptr);
    const std::string out = "{\"class\":" + json_text(foreground ? class_of(foreground) : L"") +
                            ",\"bar\":" + (bar ? "true" : "false") + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    ::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (count > 1 && std::wstring(arguments[1]) == L"--foreground") return print_foreground();
    Search search{count > 1 ? arguments[1] : L""};
    ::EnumWindows(match, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return 1;
    const HWND dialog = search.found;

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &thread);
    RECT window{};
    ::GetWindowRect(dialog, &window);
    RECT client{};
    ::GetClientRect(dialog, &client);
    POINT origin{0, 0};
    ::ClientToScreen(dialog, &origin);

    std::string out = "{\"caption\":" + json_text(text_of(dialog)) + ",\"window\":[" + std::to_string(window.left) + "," +
                      std::to_string(window.top) + "," + std::to_string(window.right - window.left) + "," +
                      std::to_string(window.bottom - window.top) + "],\"client\":[" + std::to_string(origin.x) + "," +
                      std::to_string(origin.y) + "," + std::to_string(client.right) + "," +
                      std::to_string(client.bottom) + "],\"dpi\":" + std::to_string(::GetDpiForWindow(dialog)) +
                      ",\"controls\":[";
    std::vector<HWND> children;
    ::EnumChildWindows(dialog, collect, reinterpret_cast<LPARAM>(&children));
    bool first = true;
    for (const HWND child : children) {
        if (::GetParent(child) != dialog) continue;
        RECT place{};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        const std::wstring kind = class_of(child);
        out += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(::GetDlgCtrlID(child)) +
               ",\"class\":" + json_text(kind) + ",\"text\":" + json_text(text_of(child)) + ",\"rect\":[" +
               std::to_string(place.left) + "," + std::to_string(place.top) + "," +
               std::to_string(place.right - place.left) + "," + std::to_string(place.bottom - place.top) +
               "],\"enabled\":" + (::IsWindowEnabled(child) ? "true" : "false") +
               ",\"visible\":" + (::IsWindowVisible(child) ? "true" : "false") +
               ",\"focused\":" + (thread.hwndFocus == child || ::IsChild(child, thread.hwndFocus) ? "true" : "false");
        if (kind == L"ListBox") {
            out += list_fields(child, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL);
        } else if (kind == L"ComboBox") {
            out += list_fields(child, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL);
        } else if (kind == L"SysListView32") {
            out += list_view_fields(child);
        } else if (kind == L"Edit") {
            const auto selection = static_cast<DWORD>(::SendMessageW(child, EM_GETSEL, 0, 0));
            out += ",\"selection\":[" + std::to_string(LOWORD(selection)) + "," + std::to_string(HIWORD(selection)) + "]";
        } else if (kind == L"ScrollBar") {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            ::GetScrollInfo(child, SB_CTL, &info);
            out += ",\"minimum\":" + std::to_string(info.nMin) + ",\"maximum\":" + std::to_string(info.nMax) +
                   ",\"value\":" + std::to_string(info.nPos);
        }
        out += "}";
        first = false;
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
