/*
 * Checks the pixels that the bar window paints for its ten buttons, their frames and their icons.
 * ButtonLooksTest runs the same checks under four layouts: button_sets splits each button into
 * frame rows, frame columns and an interior, and gives each part one expected colour for each
 * Look. expect_button and expect_background_around_buttons then compare the window's surface
 * against these parts after draw_buttons, display_pressed and display_raised. IconPaintingTest
 * uses the default layout to pin down where icons land, how transparent icon pixels show, what
 * draw_interior blanks, and that palette colours are read when drawing happens.
 */
#include "bar_window_fixture.h"
#include "core/model/colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::BarWindowTest;
using testing::rgb;
using testing::solid_icon;

// A plain bar colour that no shading colour equals.
constexpr ColourValue bar_colour = 0x00663311;

// One bar layout for each instantiation of ButtonLooksTest; PrintTo makes gtest show only the name
// in failure messages.
struct LayoutCase {
    const char* name;
    std::int16_t size;
    std::int16_t spacing;
    std::int16_t vertical;
    std::int16_t horizontal;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

// The three states a button frame passes through: as draw_buttons leaves it, after
// display_pressed, and after display_raised.
enum class Look { new_button, pressed, raised };

// A named group of surface pixels that must all show one colour, with a separate expected colour
// for each Look.
struct PixelSet {
    const char* name;
    std::vector<QPoint> pixels;
    ColourValue new_button;
    ColourValue pressed;
    ColourValue raised;

    ColourValue in(Look look) const {
        switch (look) {
        case Look::new_button: return new_button;
        case Look::pressed: return pressed;
        case Look::raised: return raised;
        }
        // Reached only for a value outside the three enumerators, and then treated as the look of
        // a newly drawn button.
        return new_button;
    }
};

// Inclusive on both ends; if first_x is greater than last_x the result is empty.
std::vector<QPoint> row(int first_x, int last_x, int y) {
    std::vector<QPoint> pixels;
    for (int x = first_x; x <= last_x; ++x) pixels.emplace_back(x, y);
    return pixels;
}

// Inclusive on both ends, like row.
std::vector<QPoint> column(int x, int first_y, int last_y) {
    std::vector<QPoint> pixels;
    for (int y = first_y; y <= last_y; ++y) pixels.emplace_back(x, y);
    return pixels;
}

// Row by row and inclusive on all four ends, so L + 2 to L + s - 2 gives s - 3 columns.
std::vector<QPoint> rect(int first_x, int last_x, int first_y, int last_y) {
    std::vector<QPoint> pixels;
    for (int y = first_y; y <= last_y; ++y)
        for (int x = first_x; x <= last_x; ++x) pixels.emplace_back(x, y);
    return pixels;
}

// The pixel sets of the button whose left edge is L, and their colour in each look.
std::vector<PixelSet> button_sets(int L, int T, int s) {
    // A button with left L, top T and size s covers (s + 1) by (s + 1) pixels, because the outer
    // right and bottom edges lie at L + s and T + s. With L = 12, T = 18 and s = 53, the outer
    // bottom row runs from x 12 to 65 at y 71, and the interior runs from 14 to 63 on both axes.
    // Where two sets share a corner, they give it the same colour in every look.
    return {
        {"outer top", row(L, L + s - 1, T), highlight_3d, dark_shadow_3d, highlight_3d},
        {"outer left", column(L, T, T + s - 1), highlight_3d, dark_shadow_3d, highlight_3d},
        {"outer right", column(L + s, T, T + s), black, highlight_3d, dark_shadow_3d},
        {"outer bottom", row(L, L + s, T + s), black, highlight_3d, dark_shadow_3d},
        {"inner top", row(L + 1, L + s - 2, T + 1), button_face, button_shadow, button_face},
        {"inner left", column(L + 1, T + 1, T + s - 2), button_face, button_shadow, button_face},
        {"inner right", column(L + s - 1, T + 1, T + s - 1), button_shadow, light_3d, button_shadow},
        {"inner bottom", row(L + 1, L + s - 1, T + s - 1), button_shadow, light_3d, button_shadow},
        {"interior", rect(L + 2, L + s - 2, T + 2, T + s - 2), button_face, button_face, button_face},
    };
}

// Fixture that is parameterised by LayoutCase, so every TEST_P below runs once for each of the
// four layouts.
class ButtonLooksTest : public BarWindowTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The layout must be set before resize_form so that the surface is sized for it, and the
    // background colour must be set before draw_buttons so that the borders and gaps are painted
    // in bar_colour.
    void SetUp() override {
        start();
        const LayoutCase& c = GetParam();
        state.layout.button_size = c.size;
        state.layout.button_spacing = c.spacing;
        state.layout.vertical_border = c.vertical;
        state.layout.horizontal_border = c.horizontal;
        bar->set_background_colour(bar_colour);
        bar->resize_form();
        bar->draw_buttons();
    }

    // Each column advances by size + spacing + 1 pixels. With the default layout, column 3 starts
    // at 12 + 3 * 60 = 192.
    int left_of(int column) const {
        const LayoutCase& c = GetParam();
        return c.vertical + column * (c.size + c.spacing + 1);
    }

    // Counts the wrong pixels per set, not per pixel, so a bad frame side gives one failure that
    // names the set and the column.
    void expect_button(int column, Look look) {
        const LayoutCase& c = GetParam();
        for (const PixelSet& set : button_sets(left_of(column), c.horizontal, c.size)) {
            int wrong = 0;
            for (const QPoint& p : set.pixels)
                if (pixel(p.x(), p.y()) != rgb(set.in(look))) ++wrong;
            EXPECT_EQ(wrong, 0) << "column " << column << ", " << set.name;
        }
    }

    // Everything but the ten buttons keeps the bar colour.
    void expect_background_around_buttons() {
        const LayoutCase& c = GetParam();
        int wrong = 0;
        for (int y = 0; y < bar->surface().height(); ++y) {
            for (int x = 0; x < bar->surface().width(); ++x) {
                bool on_button = false;
                // Each button square is inclusive on both ends (size + 1 pixels wide), which
                // matches the outer right and bottom edges in button_sets.
                for (int column = 0; column < 10; ++column)
                    on_button = on_button || (left_of(column) <= x && x <= left_of(column) + c.size &&
                                              c.horizontal <= y && y <= c.horizontal + c.size);
                if (!on_button && pixel(x, y) != rgb(bar_colour)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_P(ButtonLooksTest, DrawButtonsGivesTenRaisedButtonsOnTheBarColour) {
    const LayoutCase& c = GetParam();
    // Default layout: width 24 + 10 * 54 + 9 * 6 = 618 and height 36 + 54 = 90; the smallest
    // layout gives 360 by 36.
    EXPECT_EQ(bar->surface().width(), 2 * c.vertical + 10 * (c.size + 1) + 9 * c.spacing);
    EXPECT_EQ(bar->surface().height(), 2 * c.horizontal + c.size + 1);
    for (int column = 0; column < 10; ++column) expect_button(column, Look::new_button);
    expect_background_around_buttons();
}

// Pressing each column in turn also checks that the neighbours are left alone: the previous column
// keeps its raised look and the next one is still new.
TEST_P(ButtonLooksTest, PressedThenRaisedFramesOfEveryColumn) {
    for (int column = 0; column < 10; ++column) {
        bar->display_pressed(column);
        expect_button(column, Look::pressed);
        if (column > 0) expect_button(column - 1, Look::raised);
        if (column < 9) expect_button(column + 1, Look::new_button);
        bar->display_raised(column);
        expect_button(column, Look::raised);
    }
    expect_background_around_buttons();
}

// display_raised before any press changes nothing, and while one pressed frame is drawn, a press
// on another column does not draw a second one.
TEST_P(ButtonLooksTest, PressedFrameIsDrawnOnceAndRaisedOnlyAfterAPress) {
    bar->display_raised(4);
    expect_button(4, Look::new_button);
    EXPECT_FALSE(bar->window_state().pressed_drawn);

    bar->display_pressed(4);
    bar->display_pressed(5);
    expect_button(4, Look::pressed);
    expect_button(5, Look::new_button);
    EXPECT_TRUE(bar->window_state().pressed_drawn);
}

TEST_P(ButtonLooksTest, FramesNeverTouchTheIcon) {
    state.slot_table[6].icon_handle = solid_icon();
    bar->show_icons();
    bar->display_pressed(6);
    bar->display_raised(6);
    const LayoutCase& c = GetParam();
    // The 32-pixel icon is centred in the button: a size of 53 gives an inset of 11, and 35 gives
    // 2, so at size 35 the icon fills the interior exactly and any frame overlap would be caught.
    const int inset = (c.size - 31) / 2;
    int icon_pixels = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (pixel(left_of(6) + inset + x, c.horizontal + inset + y) == (testing::fake_icon_argb | 0xFF000000u))
                ++icon_pixels;
    EXPECT_EQ(icon_pixels, 32 * 32);
}

// Covers the defaults, zero spacing, the smallest button size, and zero borders, where buttons
// touch the surface edge.
INSTANTIATE_TEST_SUITE_P(Layouts, ButtonLooksTest,
                         ::testing::Values(LayoutCase{"default", 53, 6, 12, 18}, LayoutCase{"spacing_0", 53, 0, 12, 18},
                                           LayoutCase{"size_35", 35, 6, 12, 18},
                                           LayoutCase{"smallest", 35, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the default layout, with buttons at 12 + 60 * column and icon squares at an inset of 11.
class IconPaintingTest : public BarWindowTest {
protected:
    void SetUp() override { start(); }

    // Icon pixels are compared as fully opaque, because the surface shows them with alpha 255.
    bool is_icon(int x, int y, std::uint32_t argb) const { return pixel(x, y) == (argb | 0xFF000000u); }
};

TEST_F(IconPaintingTest, EvenSizeRoundsTheHalfPixelInsetToEven) {
    state.layout.button_size = 52;
    bar->set_background_colour(bar_colour);
    bar->resize_form();
    bar->draw_buttons();
    for (auto& slot : state.slot_table) slot.icon_handle = solid_icon();
    bar->show_icons();
    // Inset 10.5 on a pitch of 59: x = 22.5 + 59 c goes to the even neighbour, y = 28.5 to 28.
    for (int column = 0; column < 10; ++column) {
        // Even columns take the inset of 10 and odd columns take 11, because x = 22.5 + 59 *
        // column is even after rounding down for even columns and after rounding up for odd ones.
        const int x = 12 + 59 * column + (column % 2 == 0 ? 10 : 11);
        EXPECT_TRUE(is_icon(x, 28, testing::fake_icon_argb)) << column;
        EXPECT_TRUE(is_icon(x + 31, 59, testing::fake_icon_argb)) << column;
        EXPECT_FALSE(is_icon(x - 1, 28, testing::fake_icon_argb)) << column;
        EXPECT_FALSE(is_icon(x + 32, 28, testing::fake_icon_argb)) << column;
        EXPECT_FALSE(is_icon(x, 27, testing::fake_icon_argb)) << column;
    }
    // Blanking the icon squares takes the same pixels.
    bar->draw_interior();
    // draw_interior must clear the same 32 by 32 square that the icon took, including its
    // half-pixel rounding.
    for (int column = 0; column < 10; ++column) {
        const int x = 12 + 59 * column + (column % 2 == 0 ? 10 : 11);
        EXPECT_EQ(pixel(x, 28), rgb(button_face)) << column;
        EXPECT_EQ(pixel(x + 31, 59), rgb(button_face)) << column;
    }
}

TEST_F(IconPaintingTest, IconsOfTheVisibleRowWithTheirTransparency) {
    // The left half is fully transparent and the right half is opaque blue, so the button face
    // must show through only on the left.
    auto half_clear = std::make_shared<IconImage>();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) half_clear->pixel(x, y) = x < 16 ? 0x00FFFFFFu : 0xFF0000FFu;
    state.slot_table[93].icon_handle = half_clear;
    state.slot_table[3].icon_handle = solid_icon(0xFFFF0000);
    // A right click in the client area moves the visible row from slots 0 to 9 to slots 90 to 99.
    // Slot 93 then sits in column 3, and slot 3's red icon must not appear.
    click(client(), Qt::RightButton, QPointF(5, 40));
    ASSERT_EQ(bar->window_state().row_offset, 90);
    // Column 3's icon square starts at (12 + 180 + 11, 18 + 11).
    EXPECT_EQ(pixel(203, 29), rgb(button_face));
    EXPECT_EQ(pixel(203 + 15, 29 + 31), rgb(button_face));
    EXPECT_EQ(pixel(203 + 16, 29), 0xFF0000FFu);
    EXPECT_EQ(pixel(203 + 31, 29 + 31), 0xFF0000FFu);
}

// Uses slot 0, whose icon square runs from (23, 29) to (54, 60).
TEST_F(IconPaintingTest, DrawInteriorBlanksOnlyTheIconSquares) {
    state.slot_table[0].icon_handle = solid_icon();
    bar->show_icons();
    bar->display_pressed(0);
    bar->draw_interior();
    EXPECT_EQ(pixel(23, 29), rgb(button_face));
    EXPECT_EQ(pixel(54, 60), rgb(button_face));
    // The sunken frame stays.
    EXPECT_EQ(pixel(12, 18), rgb(dark_shadow_3d));
    EXPECT_EQ(pixel(13, 19), rgb(button_shadow));
}

// Changes the palette only after the bar has started, so the colours must come from the palette at
// the time of drawing. The application palette is left changed.
TEST_F(IconPaintingTest, SystemColoursAreReadAtTheMomentOfDrawing) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);
    bar->set_background_colour(button_face);
    bar->draw_buttons();
    // (0, 0) is in the border and (30, 40) is inside button 0's interior with no icon, so both the
    // bar background and the button face follow the palette's Button colour.
    EXPECT_EQ(pixel(0, 0), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(pixel(30, 40), qRgb(0x12, 0x34, 0x56));
}

}  // namespace
}  // namespace tavilune
