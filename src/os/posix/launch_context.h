#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// Environment variables as "NAME=value" texts, the form exec takes them in.
using Environment = std::vector<std::string>;

// What a launch takes from the bar at the moment of the click. The launch itself runs
// later, on another thread, and a later click may have changed the bar's current directory
// by then.
struct LaunchContext {
    std::string directory;  // the current directory; empty when it cannot be read
    Environment environment;
};

// The bar's current directory and environment as they are now. Called on the thread that
// changes them.
LaunchContext current_launch_context();

// The value of `name` in `environment`; nothing when it is unset.
std::optional<std::string> variable_value(const Environment& environment, std::string_view name);

}  // namespace tavilune
