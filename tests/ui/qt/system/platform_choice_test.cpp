/*
 * Checks forced_platform against a table. A Wayland display or Wayland session type yields
 * "xcb;wayland", X11 first, unless the user already chose a platform through QT_QPA_PLATFORM or a
 * -platform or --platform argument. No sign of Wayland yields nothing.
 */
#include "ui/qt/system/platform_choice.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

// An expected of nullopt means the platform is left as it is.
struct PlatformCase {
    const char* what;
    SessionEnvironment environment;
    std::vector<std::string> arguments;
    std::optional<std::string> expected;
};

TEST(ForcedPlatform, WaylandSessionsRunOnX11UnlessTheUserChose) {
    const std::optional<std::string> x11_first = "xcb;wayland";
    const PlatformCase cases[] = {
        {"X11 session", {"", "x11", ""}, {}, std::nullopt},
        {"no session type", {"", "", ""}, {}, std::nullopt},
        {"Wayland display", {"wayland-0", "", ""}, {}, x11_first},
        {"Wayland session type", {"", "wayland", ""}, {}, x11_first},
        {"both", {"wayland-0", "wayland", ""}, {}, x11_first},
        {"user's QT_QPA_PLATFORM", {"wayland-0", "wayland", "wayland"}, {}, std::nullopt},
        {"user's -platform", {"wayland-0", "", ""}, {"-platform", "wayland"}, std::nullopt},
        {"user's --platform", {"", "wayland", ""}, {"--platform", "offscreen"}, std::nullopt},
        {"unrelated argument", {"wayland-0", "", ""}, {"-style", "fusion"}, x11_first},
    };
    for (const PlatformCase& c : cases) EXPECT_EQ(forced_platform(c.environment, c.arguments), c.expected) << c.what;
}

}  // namespace
}  // namespace tavilune
