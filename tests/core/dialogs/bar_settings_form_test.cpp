/*
 * Tests the pure logic behind the bar settings dialog. It covers how a scroll bar value settles
 * into its control's range, with the button size also moved onto odd values, and how a stored
 * layout maps to the values the scroll bars show. It also covers how OK turns those values and a
 * colour into a layout, when the colour chooser replaces the chosen colour, and whether the fixed
 * control rectangles fit the client area without overlapping. All of these are free functions.
 * Controls are named by their index in layout_controls.
 */
#include "core/dialogs/bar_settings_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavilune {
namespace {

// Indices into layout_controls for settled_value, used alongside button_size_control.
constexpr std::size_t spacing = 1, vertical = 2, horizontal = 3;

// One input value for one control, and the value it must settle to.
struct SettleCase {
    std::size_t control;
    int value;
    int expected;
};

TEST(BarSettingsForm, ScrollBarsSettleInsideTheirRangesAndTheSizeOnOddValues) {
    // The button size settles into 35 to 61 and rounds an even value up to the next odd one, so 52
    // gives 53 and 36 gives 37. Above the range it falls to 61, so 62 and 200 both give 61. Below
    // it rises to 35, so 34 gives 35, not 33. Spacing settles into 0 to 30, the vertical border
    // into 0 to 120 and the horizontal border into 0 to 200, and the int16 extremes clamp the same
    // way.
    const SettleCase cases[] = {
        {button_size_control, 53, 53}, {button_size_control, 52, 53}, {button_size_control, 36, 37},
        {button_size_control, 60, 61}, {button_size_control, 35, 35}, {button_size_control, 61, 61},
        {button_size_control, 62, 61}, {button_size_control, 200, 61}, {button_size_control, 34, 35},
        {button_size_control, -7, 35}, {spacing, 0, 0}, {spacing, 30, 30}, {spacing, 31, 30}, {spacing, -1, 0},
        {spacing, 8, 8}, {vertical, 120, 120}, {vertical, 121, 120}, {horizontal, 200, 200},
        {horizontal, 32767, 200}, {horizontal, -32768, 0},
    };
    // Each failure names its control and value, since many cases share a control.
    for (const SettleCase& c : cases)
        EXPECT_EQ(settled_value(c.control, c.value), c.expected) << "control " << c.control << ", value " << c.value;
}

// Settling must be idempotent, or a scroll bar could keep moving after each settle.
TEST(BarSettingsForm, EveryValueASettledScrollBarHoldsStaysPut) {
    for (std::size_t control = 0; control < layout_controls.size(); ++control) {
        const LayoutRange range = layout_controls[control].range;
        // Walks every value from minimum to maximum inclusive, including the even button sizes,
        // which settle onto a neighbour.
        for (int value = range.minimum; value <= range.maximum; ++value) {
            const int settled = settled_value(control, value);
            EXPECT_EQ(settled_value(control, settled), settled) << "control " << control << ", value " << value;
        }
    }
}

// Values outside what a scroll bar can hold are settled one by one. A size of 52 becomes 53, a
// spacing of -4 becomes 0 and a vertical border of 500 becomes 120, while the in-range horizontal
// border of 7 is kept.
TEST(BarSettingsForm, AHandEditedLayoutShowsAsTheNearestValuesTheScrollBarsOffer) {
    BarLayout layout;
    layout.button_size = 52;
    layout.button_spacing = -4;
    layout.vertical_border = 500;
    layout.horizontal_border = 7;
    EXPECT_EQ(shown_values(layout), (LayoutValues{53, 0, 120, 7}));
    // A default BarLayout shows as 53, 6, 12, 18, so its stored values already lie on the scroll
    // bars.
    EXPECT_EQ(shown_values(BarLayout{}), (LayoutValues{53, 6, 12, 18}));
}

TEST(BarSettingsForm, OkGivesTheScrollBarsValuesAndTheColourAsSignedDecimalText) {
    // Round-trips the default layout through the shown values, so an untouched dialog gives back
    // the same numbers.
    const BarLayout from_default = chosen_layout(shown_values(BarLayout{}), button_face);
    EXPECT_EQ(from_default.button_size, 53);
    EXPECT_EQ(from_default.button_spacing, 6);
    EXPECT_EQ(from_default.vertical_border, 12);
    EXPECT_EQ(from_default.horizontal_border, 18);
    // The colour is stored as its value written in signed decimal, which for button_face is
    // negative.
    EXPECT_EQ(from_default.bar_color_text, "-2147483633");

    // Every range end is carried through unchanged, and red is written as 255.
    const BarLayout red_one = chosen_layout(LayoutValues{37, 0, 120, 200}, red);
    EXPECT_EQ(red_one.button_size, 37);
    EXPECT_EQ(red_one.button_spacing, 0);
    EXPECT_EQ(red_one.vertical_border, 120);
    EXPECT_EQ(red_one.horizontal_border, 200);
    EXPECT_EQ(red_one.bar_color_text, "255");
}

// colour_after_chooser takes the current colour, the RGB the chooser opened with and the chooser's
// answer. Dismissing it, or answering with the starting RGB, keeps the current colour, so a system
// colour such as button_face survives. Any other RGB, even one component off, replaces it through
// colour_from_rgb.
TEST(BarSettingsForm, TheColourChooserChangesTheColourOnlyWhenAnotherIsChosen) {
    // The starting RGB the chooser is opened with in every case.
    const Rgb grey{212, 208, 200};
    struct Case {
        const char* what;
        ColourValue chosen;
        std::optional<Rgb> answer;
        ColourValue expected;
    } cases[] = {
        {"dismissed", button_face, std::nullopt, button_face},
        {"the starting colour keeps a system colour", button_face, grey, button_face},
        {"red", button_face, Rgb{255, 0, 0}, red},
        {"one component differs", button_face, Rgb{212, 208, 201}, colour_from_rgb({212, 208, 201})},
        {"a plain colour chosen again", 0x00C8D0D4, grey, 0x00C8D0D4},
        {"black from red", red, Rgb{0, 0, 0}, black},
    };
    for (const Case& c : cases) EXPECT_EQ(colour_after_chooser(c.chosen, grey, c.answer), c.expected) << c.what;
}

TEST(BarSettingsForm, ControlsLieInsideTheClientAreaWithoutOverlapping) {
    // Collects the colour, OK and Cancel buttons, then each layout control's label and scroll bar,
    // so the indices in failure messages follow this order.
    std::vector<TwipRect> places{colour_button_place, bar_settings_ok_place, bar_settings_cancel_place};
    for (const LayoutControl& control : layout_controls) {
        places.push_back(control.label);
        places.push_back(control.scroll_bar);
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        const TwipRect& a = places[i];
        // A rectangle fits when its right and bottom edges, left plus width and top plus height,
        // reach at most the client's width and height.
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.left + a.width <= bar_settings_client.width &&
                    a.top + a.height <= bar_settings_client.height)
            << "control " << i;
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const TwipRect& b = places[j];
            // Two rectangles are apart when one ends at or before the other starts on either axis,
            // so rectangles that only touch at an edge do not count as overlapping.
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                               b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << "controls " << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace tavilune
