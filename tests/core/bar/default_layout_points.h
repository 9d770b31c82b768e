#pragma once

namespace tavilune::testing {

// Points of the default layout, client area 618 x 90: buttons at x 12 + 60 c ... 65 + 60 c,
// y 18 ... 70 (the row rectangle; row 71 is the buttons' lowest pixel row).
inline constexpr float button_y = 40;
inline constexpr float left_margin_x = 5;
constexpr float over(int column) { return static_cast<float>(12 + 60 * column + 20); }

}  // namespace tavilune::testing
