#pragma once

#include "os/win32/windows_api.h"

#include <cstdio>
#include <thread>

// Dispatches the thread's messages until the tool's standard input ends: the test's way of
// telling a tool that keeps a window or a hook that it is done.
inline void dispatch_messages_until_input_ends() {
    const DWORD own_thread = ::GetCurrentThreadId();
    std::thread input_ends([own_thread] {
        while (std::getchar() != EOF) {
        }
        ::PostThreadMessageW(own_thread, WM_QUIT, 0, 0);
    });
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    input_ends.join();
}
