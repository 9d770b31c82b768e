// Reads the running bar, or with "--control CAPTION ID" the control of that id in the
// program's dialog of that caption, as a screen reader does through MSAA and prints it as JSON:
// the client area's object, its selection and each child's role, name, description, state,
// location and default action. With "press N" it does child N's default action instead and
// prints its result; with "select N" it makes child N the selection and prints the result;
// with "hit X Y" it prints the child id at the screen point; with "events" it prints
// "listening", then the win events of the client area, "EVENT CHILD" in hexadecimal and
// decimal, one a line, until its input ends.
//     read_accessible [--control CAPTION ID] [press N | select N | hit X Y | events]
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"
#include "os/win32/windows_instance_guard.h"
#include "messages_until_input_ends.h"

#include <ole2.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

VARIANT child_variant(LONG id) {
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::string json_text(BSTR text) {
    std::string quoted = "\"";
    for (const char c : tavilune::utf8_text(text ? std::wstring_view(text) : std::wstring_view())) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    ::SysFreeString(text);
    return quoted + "\"";
}

std::string json_number(HRESULT done, const VARIANT& value) {
    return SUCCEEDED(done) && value.vt == VT_I4 ? std::to_string(value.lVal) : "null";
}

// One object or child as a JSON object.
std::string describe(IAccessible& object, LONG id) {
    const VARIANT child = child_variant(id);
    BSTR name = nullptr, description = nullptr, action = nullptr;
    object.get_accName(child, &name);
    object.get_accDescription(child, &description);
    object.get_accDefaultAction(child, &action);
    VARIANT role, state;
    ::VariantInit(&role);
    ::VariantInit(&state);
    const HRESULT role_done = object.get_accRole(child, &role);
    const HRESULT state_done = object.get_accState(child, &state);
    LONG left = 0, top = 0, width = 0, height = 0;
    const HRESULT located = object.accLocation(&left, &top, &width, &height, child);
    std::string text = "{\"id\": " + std::to_string(id) + ", \"role\": " + json_number(role_done, role) +
                       ", \"name\": " + json_text(name) + ", \"description\": " + json_text(description) +
                       ", \"default_action\": " + json_text(action) + ", \"state\": " + json_number(state_done, state);
    text += SUCCEEDED(located) ? ", \"location\": [" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                                     std::to_string(width) + ", " + std::to_string(height) + "]"
                               : ", \"location\": null";
    return text + "}";
}

int read_all(IAccessible& bar) {
    VARIANT selection;
    ::VariantInit(&selection);
    const HRESULT selected = bar.get_accSelection(&selection);
    LONG count = -1;
    const HRESULT counted = bar.get_accChildCount(&count);
    IDispatch* child_object = nullptr;
    const VARIANT first = child_variant(1);
    const HRESULT simple = bar.get_accChild(first, &child_object);
    if (child_object) child_object->Release();
    std::string text = "{\"object\": " + describe(bar, CHILDID_SELF) + ", \"selection\": " +
                       json_number(selected, selection) + ", \"child_count\": " +
                       (SUCCEEDED(counted) ? std::to_string(count) : "null") +
                       ", \"first_child_is_simple\": " + (simple == S_FALSE ? "true" : "false") + ", \"children\": [";
    for (LONG id = 1; SUCCEEDED(counted) && id <= count; ++id) text += (id > 1 ? ", " : "") + describe(bar, id);
    std::puts((text + "]}").c_str());
    return 0;
}

HWND read_window = nullptr;

void CALLBACK print_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window != read_window || object != OBJID_CLIENT) return;
    std::printf("%#lx %ld\n", static_cast<unsigned long>(event), static_cast<long>(child));
    std::fflush(stdout);
}

int listen() {
    DWORD process = 0;
    ::GetWindowThreadProcessId(read_window, &process);
    const HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, print_event, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::puts("no hook");
        return 1;
    }
    std::puts("listening");
    std::fflush(stdout);
    dispatch_messages_until_input_ends();
    ::UnhookWinEvent(hook);
    return 0;
}

// The bar, or the control `id` of the program's dialog captioned `caption`.
HWND window_to_read(const wchar_t* caption, const wchar_t* id) {
    if (caption == nullptr) return ::FindWindowW(tavilune::bar_window_class, nullptr);
    const HWND dialog = ::FindWindowW(L"#32770", caption);
    return dialog ? ::GetDlgItem(dialog, static_cast<int>(std::wcstol(id, nullptr, 10))) : nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool control = argc >= 4 && std::wcscmp(argv[1], L"--control") == 0;
    read_window = control ? window_to_read(argv[2], argv[3]) : window_to_read(nullptr, nullptr);
    if (control) {
        argc -= 3;
        argv += 3;
    }
    if (read_window == nullptr) {
        std::puts("no window");
        return 1;
    }
    IAccessible* object = nullptr;
    const HRESULT found = ::AccessibleObjectFromWindow(read_window, static_cast<DWORD>(OBJID_CLIENT),
                                                       __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    if (FAILED(found) || object == nullptr) {
        std::printf("no accessible object: 0x%08lx\n", static_cast<unsigned long>(found));
        return 1;
    }
    int status = 0;
    if (argc == 2 && std::wcscmp(argv[1], L"events") == 0) {
        status = listen();
    } else if (argc == 3 && std::wcscmp(argv[1], L"press") == 0) {
        std::printf("0x%08lx\n", static_cast<unsigned long>(
                                     object->accDoDefaultAction(child_variant(std::wcstol(argv[2], nullptr, 10)))));
    } else if (argc == 3 && std::wcscmp(argv[1], L"select") == 0) {
        std::printf("0x%08lx\n", static_cast<unsigned long>(object->accSelect(
                                     SELFLAG_TAKESELECTION, child_variant(std::wcstol(argv[2], nullptr, 10)))));
    } else if (argc == 4 && std::wcscmp(argv[1], L"hit") == 0) {
        VARIANT hit;
        ::VariantInit(&hit);
        const HRESULT done =
            object->accHitTest(std::wcstol(argv[2], nullptr, 10), std::wcstol(argv[3], nullptr, 10), &hit);
        std::puts(json_number(done, hit).c_str());
    } else {
        status = read_all(*object);
    }
    object->Release();
    ::CoUninitialize();
    return status;
}
