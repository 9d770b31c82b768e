/*
 * Moves layout values between the bar-settings scroll bars and a BarLayout, driven by the
 * layout_controls table, whose member pointers name the field each control edits. It also settles
 * the colour that the colour chooser returns.
 */
#include "core/dialogs/bar_settings_form.h"

#include <algorithm>

namespace tavilune {

std::int16_t settled_value(std::size_t control, int value) {
    const LayoutRange range = layout_controls[control].range;
    int settled = std::clamp(value, static_cast<int>(range.minimum), static_cast<int>(range.maximum));
    // The range's ends are odd, so the next odd size stays inside it.
    if (control == button_size_control) settled = 2 * (settled / 2) + 1;
    return static_cast<std::int16_t>(settled);
}

std::string value_text(std::int16_t value) { return std::to_string(value) + " px"; }

LayoutValues shown_values(const BarLayout& layout) {
    LayoutValues values{};
    // Stored values go through settled_value as well, so an even or out-of-range stored size shows
    // as its settled value.
    for (std::size_t i = 0; i < layout_controls.size(); ++i)
        values[i] = settled_value(i, layout.*layout_controls[i].value);
    return values;
}

BarLayout chosen_layout(const LayoutValues& values, ColourValue colour) {
    // Fields that no control names keep what a default-constructed BarLayout holds.
    BarLayout layout;
    for (std::size_t i = 0; i < layout_controls.size(); ++i) layout.*layout_controls[i].value = values[i];
    layout.bar_color_text = colour_decimal_text(colour);
    return layout;
}

ColourValue colour_after_chooser(ColourValue chosen, Rgb start, std::optional<Rgb> answer) {
    // The answer is compared with `start`, not with `chosen`, so a system colour whose picture
    // comes back unchanged stays a system colour.
    if (!answer || (answer->red == start.red && answer->green == start.green && answer->blue == start.blue))
        return chosen;
    return colour_from_rgb(*answer);
}

}  // namespace tavilune
