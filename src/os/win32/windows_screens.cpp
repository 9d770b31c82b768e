/*
 * Collects the work area of every monitor the system enumerates, using a capture-free callback
 * that reaches the result vector through the LPARAM.
 */
#include "os/win32/windows_screens.h"

#include "os/win32/windows_api.h"

namespace tavilune {

std::vector<PixelRect> WindowsScreens::available_areas() const {
    std::vector<PixelRect> areas;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM parameter) -> BOOL {
            MONITORINFO information{};
            information.cbSize = sizeof information;
            if (::GetMonitorInfoW(monitor, &information)) {
                const RECT& work = information.rcWork;
                // The work rectangle holds right and bottom edges, while the stored rect takes a
                // width and a height: left 0 and right 1920 give a width of 1920.
                reinterpret_cast<std::vector<PixelRect>*>(parameter)->push_back(
                    {work.left, work.top, work.right - work.left, work.bottom - work.top});
            }
            // Returning TRUE keeps the enumeration going, so a monitor whose information cannot be
            // read is skipped without losing the others.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace tavilune
