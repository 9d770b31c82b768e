/*
 * Decides, before Qt starts, whether a Wayland session should be sent to X11 through
 * QT_QPA_PLATFORM, leaving alone any platform the user named.
 */
#include "ui/qt/system/platform_choice.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace tavilune {

std::optional<std::string> forced_platform(const SessionEnvironment& environment,
                                           const std::vector<std::string>& arguments) {
    // Either sign is enough: WAYLAND_DISPLAY set to anything, or XDG_SESSION_TYPE exactly
    // "wayland".
    const bool wayland_session = !environment.wayland_display.empty() || environment.xdg_session_type == "wayland";
    const bool platform_named =
        !environment.qt_qpa_platform.empty() || std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
            return a == "-platform" || a == "--platform";
        });
    if (!wayland_session || platform_named) return std::nullopt;
    // Qt tries the listed platforms in order, so xcb comes first and wayland is only the fallback.
    return "xcb;wayland";
}

void choose_platform(int argc, char** argv) {
    const SessionEnvironment environment{qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                                         qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
                                         qEnvironmentVariable("QT_QPA_PLATFORM").toStdString()};
    // Skips argv[0], the program's name; std::min keeps an argc of 0 from starting past the end.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (const auto platform = forced_platform(environment, arguments))
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
}

}  // namespace tavilune
