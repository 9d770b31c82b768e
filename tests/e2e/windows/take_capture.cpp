// Takes the mouse capture from the running bar, as the system does for a window of its own
// while a button of the bar is held: joins the input of the bar's thread, sets the capture
// to a window of its own, says "taken" on its output and keeps the capture until its input
// ends.
//     take_capture
#include "os/win32/windows_instance_guard.h"
#include "os/win32/windows_api.h"

#include <cstdio>

int wmain() {
    const HWND bar = ::FindWindowW(tavilune::bar_window_class, nullptr);
    if (bar == nullptr) {
        std::puts("no bar");
        return 1;
    }
    const HWND own = ::CreateWindowExW(0, L"STATIC", L"take_capture", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
    if (own == nullptr || !::AttachThreadInput(::GetCurrentThreadId(), ::GetWindowThreadProcessId(bar, nullptr), TRUE)) {
        std::puts("cannot join the bar's input");
        return 1;
    }
    ::SetCapture(own);
    if (::GetCapture() != own) {
        std::puts("not taken");
        return 1;
    }
    std::puts("taken");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    ::ReleaseCapture();
    return 0;
}
