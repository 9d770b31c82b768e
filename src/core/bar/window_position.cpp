/*
 * Converts the bar's stored position in twips to whole screen pixels and back, at a given device
 * scale. reachable_position uses that conversion to check that a stored position still puts some
 * of the window on a screen area.
 */
#include "core/bar/window_position.h"

#include <algorithm>
#include <cmath>

namespace tavilune {

namespace {

constexpr float smallest_coordinate = -32768;
constexpr float largest_coordinate = 32767;

bool is_window_coordinate(float pixels) {
    // NaN and infinities fail isfinite, so they are refused along with out-of-range values.
    return std::isfinite(pixels) && smallest_coordinate <= pixels && pixels <= largest_coordinate;
}

}  // namespace

int whole_pixel(float pixels) { return static_cast<int>(std::floor(pixels + 0.5f)); }

std::optional<PixelPoint> window_pixel_position(BarPosition position, double scale) {
    // At 15 twips to a 96-dpi pixel and scale 2, a device pixel is 7.5 twips, so a bar_left of
    // 1500 twips is 200 pixels.
    const auto twips = static_cast<float>(twips_per_pixel / scale);
    const float left = position.bar_left / twips;
    const float top = position.bar_top / twips;
    if (!is_window_coordinate(left) || !is_window_coordinate(top)) return std::nullopt;
    return PixelPoint{whole_pixel(left), whole_pixel(top)};
}

BarPosition bar_position_at(float left_pixels, float top_pixels, double scale) {
    const auto twips = static_cast<float>(twips_per_pixel / scale);
    return BarPosition{twips * left_pixels, twips * top_pixels};
}

BarPosition reachable_position(BarPosition position, PixelSize window_size, const std::vector<PixelRect>& screen_areas,
                               double scale) {
    const std::optional<PixelPoint> corner = window_pixel_position(position, scale);
    if (!corner) return position;
    const auto overlaps = [&](const PixelRect& area) {
        // The rectangles are half-open, so a window that only touches an area's edge does not
        // count as on it.
        return corner->x < area.left + area.width && area.left < corner->x + window_size.width &&
               corner->y < area.top + area.height && area.top < corner->y + window_size.height;
    };
    return std::any_of(screen_areas.begin(), screen_areas.end(), overlaps) ? position : BarPosition{};
}

}  // namespace tavilune
