/*
 * Gives the bar its desktop notices: a beep, and warnings in a message box on a detached thread,
 * so the caller returns at once.
 */
#include "ui/win32/system/windows_notices.h"

#include "core/launch/cannot_start_message.h"
#include "core/model/application_title.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_api.h"

#include <thread>

namespace tavilune {

void WindowsNotices::beep() { ::MessageBeep(MB_OK); }

void WindowsNotices::cannot_start(const std::string& command, const std::string& reason) {
    show_warning_without_waiting(cannot_start_message(command, reason));
}

void show_warning_without_waiting(const std::string& text) {
    // The text is converted before the thread starts and owned by the lambda, so the caller's
    // string may go right away.
    std::thread([wide = wide_text(text)] {
        ::MessageBoxW(nullptr, wide.c_str(), wide_text(application_title).c_str(),
                      MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
    }).detach();
}

}  // namespace tavilune
