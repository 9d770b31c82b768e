#include "core/dialogs/dialog_position.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tavilune {

namespace {

// One axis of a rectangle: where it starts and how long it is.
struct Span {
    int start = 0;
    int length = 0;
    std::int64_t end() const { return std::int64_t{start} + length; }
};

std::int64_t overlap(Span a, Span b) {
    return std::max<std::int64_t>(0, std::min(a.end(), b.end()) - std::max<std::int64_t>(a.start, b.start));
}

// How far apart two spans are; 0 when they touch or overlap.
std::int64_t distance(Span a, Span b) {
    return std::max<std::int64_t>({0, std::int64_t{b.start} - a.end(), std::int64_t{a.start} - b.end()});
}

Span across(PixelRect rect) { return {rect.left, rect.width}; }
Span down(PixelRect rect) { return {rect.top, rect.height}; }

// `length` placed inside `area`, as near `wanted` as it can be; at the area's start when it
// is longer than the area.
int kept_inside(std::int64_t wanted, int length, Span area) {
    const std::int64_t last = std::max<std::int64_t>(area.start, area.end() - length);
    return static_cast<int>(std::clamp<std::int64_t>(wanted, area.start, last));
}

enum class Tried { before_first, after_first };

// Along the axis that the dialog leaves the anchor on: on the side tried first when the
// dialog fits whole there, else on the other, else on the side with more room.
int beside_on_axis(Span anchor, int length, Span area, Tried tried) {
    const std::int64_t before = std::int64_t{anchor.start} - dialog_gap - length;
    const std::int64_t after = anchor.end() + dialog_gap;
    const auto fits = [&](std::int64_t start) { return start >= area.start && start + length <= area.end(); };
    const bool before_fits = fits(before);
    const bool after_fits = fits(after);
    if (before_fits && (tried == Tried::before_first || !after_fits)) return static_cast<int>(before);
    if (after_fits) return static_cast<int>(after);
    const std::int64_t room_before = std::int64_t{anchor.start} - area.start;
    const std::int64_t room_after = area.end() - anchor.end();
    return kept_inside(room_before >= room_after ? before : after, length, area);
}

// Across that axis: centred on the anchor.
int centred_on(Span anchor, int length, Span area) {
    return kept_inside(std::int64_t{anchor.start} + (std::int64_t{anchor.length} - length) / 2, length, area);
}

}  // namespace

PixelRect screen_area_for(PixelRect window, const std::vector<PixelRect>& areas) {
    const PixelRect* best = nullptr;
    std::int64_t best_shown = 0;
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    for (const PixelRect& area : areas) {
        const std::int64_t shown = overlap(across(window), across(area)) * overlap(down(window), down(area));
        const std::int64_t apart = distance(across(window), across(area)) + distance(down(window), down(area));
        if (shown > best_shown || (best_shown == 0 && shown == 0 && apart < best_distance)) {
            best = &area;
            best_shown = shown;
            best_distance = apart;
        }
    }
    return best ? *best : PixelRect{};
}

PixelPoint dialog_position(PixelRect anchor, PixelSize size, PixelRect area, Beside beside) {
    if (beside == Beside::above_or_below)
        return {centred_on(across(anchor), size.width, across(area)),
                beside_on_axis(down(anchor), size.height, down(area), Tried::before_first)};
    return {beside_on_axis(across(anchor), size.width, across(area), Tried::after_first),
            centred_on(down(anchor), size.height, down(area))};
}

}  // namespace tavilune
