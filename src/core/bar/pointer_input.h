#pragma once

#include <cstdint>

namespace tavilune {

// A mouse button as the handlers see it; a set of held buttons is the sum of these.
enum class MouseButton : std::int16_t { left = 1, right = 2, middle = 4 };

using HeldButtons = std::int16_t;
inline constexpr HeldButtons no_button_held = 0;

constexpr HeldButtons held(MouseButton button) { return static_cast<HeldButtons>(button); }

enum class PointerShape { arrow, north_south };

}  // namespace tavilune
