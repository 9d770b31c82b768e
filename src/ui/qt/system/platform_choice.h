#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavilune {

struct SessionEnvironment {
    std::string wayland_display;   // $WAYLAND_DISPLAY
    std::string xdg_session_type;  // $XDG_SESSION_TYPE
    std::string qt_qpa_platform;   // $QT_QPA_PLATFORM
};

// The bar places its own window, which a Wayland session does not allow: there it runs on
// X11 through XWayland (Wayland itself only when that fails), unless the user named a
// platform in QT_QPA_PLATFORM or with -platform. Gives the value for QT_QPA_PLATFORM, or
// nothing to leave Qt's choice alone.
std::optional<std::string> forced_platform(const SessionEnvironment& environment,
                                           const std::vector<std::string>& arguments);

// Applies forced_platform to this process. Call before the application object exists.
void choose_platform(int argc, char** argv);

}  // namespace tavilune
