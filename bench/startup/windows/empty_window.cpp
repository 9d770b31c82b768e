// The baseline of the Windows row of the start-up benchmark: a Win32 program that shows one
// empty popup tool window of the bar's default size and place, in the button face colour,
// and does nothing else.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"Tavilune.EmptyWindow";
    window_class.lpfnWndProc = ::DefWindowProcW;
    window_class.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    ::RegisterClassExW(&window_class);
    const HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, window_class.lpszClassName, L"Empty window", WS_POPUP, 9,
                                          160, 624, 96, nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, SW_SHOW);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    return 0;
}
