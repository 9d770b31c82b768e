#pragma once

namespace tavilune {

// The caption of the program's message boxes and the title of its bar window.
inline constexpr const char* application_title = "Tavilune v2.0";

}  // namespace tavilune
