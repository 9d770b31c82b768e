/*
 * Checks the DibSurface against pixels read back through device_pixel. The surface is built over
 * FixedColours and reports each changed rectangle to a callback the fixture records. The tests
 * cover the drawing primitives, scaling to device pixels, icon blending and fitting, resizing, and
 * a surface that could not be made. Most tests resize first, since drawing needs an image of a
 * known size.
 */
#include "ui/win32/bar/dib_surface.h"

#include "core/bar/button_painting.h"
#include "core/model/device_scale.h"
#include "core/model/geometry.h"
#include "fixed_colours.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavilune {
namespace {

using testing::fixed_pixel;
using testing::FixedColours;

constexpr ColourValue blue = 0xFF0000;
constexpr ColourValue green = 0x00FF00;

class DibSurfaceTest : public ::testing::Test {
protected:
    FixedColours colours;
    // Each rectangle the surface reports as changed, in order, so a test can count the
    // notifications a single draw makes.
    std::vector<RECT> changes;
    DibSurface surface{colours, [this](const RECT& changed) { changes.push_back(changed); }};

    // The pixels of one row of the surface at scale 1, as 'b' for blue, 'g' for green, '.'
    // for the background.
    std::string row(int y) const {
        // Any pixel that matches neither test colour shows as '.', so '.' does not prove it is the
        // background; the last check of the primitives test compares that directly.
        std::string shown;
        for (int x = 0; x < surface.width(); ++x) {
            const std::uint32_t pixel = surface.device_pixel(x, y);
            shown += pixel == fixed_pixel(blue) ? 'b' : pixel == fixed_pixel(green) ? 'g' : '.';
        }
        return shown;
    }
};

TEST_F(DibSurfaceTest, PrimitivesCoverThePixelsTheyName) {
    ASSERT_TRUE(surface.resize(8, 6, 1));
    surface.set_background_colour(button_face);
    // The numbers in the row strings show the rule: line takes a start and a signed length and
    // leaves the end out, so (7, -3) covers x 7, 6 and 5. box and filled_box include their far
    // edge, so a width of 0 still paints one column, as filled_box(7, 4, 0, 1) paints (7, 4) and
    // (7, 5).
    surface.line(1, 0, 3, 0, blue);      // x 1 ... 3, the end left out
    surface.line(7, 1, -3, 0, green);    // x 5 ... 7, backwards
    surface.line(0, 1, 0, 2, blue);      // y 1 ... 2
    surface.box(2, 2, 3, 2, green);      // the border of x 2 ... 5, y 2 ... 4
    surface.filled_box(7, 4, 0, 1, blue);
    EXPECT_EQ(row(0), ".bbb....");
    EXPECT_EQ(row(1), "b....ggg");
    EXPECT_EQ(row(2), "b.gggg..");
    EXPECT_EQ(row(3), "..g..g..");
    EXPECT_EQ(row(4), "..gggg.b");
    EXPECT_EQ(row(5), ".......b");
    EXPECT_EQ(surface.device_pixel(0, 5), fixed_pixel(button_face));
}

// At any scale the bar shows the same picture, each pixel a solid block of device pixels:
// what scale 1 draws at a pixel is what every device pixel of that pixel shows.
TEST_F(DibSurfaceTest, AtAnyScaleEachPixelIsASolidBlockOfWhatScaleOneDraws) {
    const BarLayout layout;
    const PixelSize client = bar_client_size(layout);
    const auto paint = [&](DibSurface& target, double scale) {
        ASSERT_TRUE(target.resize(client.width, client.height, scale));
        target.set_background_colour(green);
        draw_buttons(target, layout);
        BarWindowState state;
        display_pressed(target, layout, state, 3);
    };
    // A null callback is accepted; these surfaces report no changes.
    DibSurface one(colours, nullptr);
    paint(one, 1);
    // Each device pixel is compared with the scale-1 pixel that pixel_at_device maps it to.
    // Counting mismatches gives one failure message per scale rather than one per pixel.
    for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
        DibSurface scaled(colours, nullptr);
        paint(scaled, scale);
        ASSERT_EQ(scaled.device_size().cx, device_edge(client.width, scale));
        int wrong = 0;
        for (int y = 0; y < scaled.device_size().cy; ++y)
            for (int x = 0; x < scaled.device_size().cx; ++x)
                wrong += scaled.device_pixel(x, y) != one.device_pixel(pixel_at_device(x, scale), pixel_at_device(y, scale));
        EXPECT_EQ(wrong, 0) << "device pixels unlike their pixel at scale " << scale;
    }
}

std::shared_ptr<const IconImage> icon_of(int side, std::uint32_t colour) {
    auto icon = std::make_shared<IconImage>(side);
    std::fill(icon->argb.begin(), icon->argb.end(), colour);
    return icon;
}

TEST_F(DibSurfaceTest, IconsPaintTheirOpaquePixelsAndMixTheHalfTransparentOnes) {
    ASSERT_TRUE(surface.resize(40, 40, 1));
    surface.set_background_colour(0x000000);
    // A fresh IconImage of side 32, with three pixels set. Over a black background, the half-alpha
    // red 0x80 mixes to 0x80 red, as 255 × 128 / 255 = 128.
    auto icon = std::make_shared<IconImage>(32);
    icon->pixel(0, 0) = 0xFF102030;  // opaque
    icon->pixel(1, 0) = 0x00FFFFFF;  // transparent
    icon->pixel(2, 0) = 0x80FF0000;  // half red
    changes.clear();
    surface.draw_icon(4, 5, icon);
    EXPECT_EQ(surface.device_pixel(4, 5), 0x102030u);
    EXPECT_EQ(surface.device_pixel(5, 5), 0x000000u);
    EXPECT_EQ(surface.device_pixel(6, 5), 0x800000u);
    // One notification per icon, covering y 5 to 36; bottom 37 is 5 + 32, one past the last row. A
    // null icon draws nothing and reports nothing.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].left, 4);
    EXPECT_EQ(changes[0].bottom, 37);
    surface.draw_icon(0, 0, nullptr);
    EXPECT_EQ(changes.size(), 1u);
}

// Icons come at the device size of the screen; one of another size is fitted to the square.
TEST_F(DibSurfaceTest, AnIconFillsThirtyTwoPixelsAtTheScreensSize) {
    // At 1.5 the 32-pixel square is 48 device pixels: the icon at pixel 2 starts at device 3 and
    // ends at 50, so devices 2 and 51 keep the background. A 48-side icon fills it one to one, and
    // a 32-side icon is stretched to the same square.
    ASSERT_TRUE(surface.resize(40, 40, 1.5));
    surface.set_background_colour(0x000000);
    surface.draw_icon(2, 2, icon_of(48, 0xFF00FF00));
    EXPECT_EQ(surface.device_pixel(3, 3), 0x00FF00u);
    EXPECT_EQ(surface.device_pixel(50, 50), 0x00FF00u);
    EXPECT_EQ(surface.device_pixel(2, 2), 0x000000u);
    EXPECT_EQ(surface.device_pixel(51, 51), 0x000000u);
    surface.draw_icon(2, 2, icon_of(32, 0xFF0000FF));
    EXPECT_EQ(surface.device_pixel(3, 3), 0x0000FFu);
    EXPECT_EQ(surface.device_pixel(50, 50), 0x0000FFu);
}

TEST_F(DibSurfaceTest, AResizeKeepsWhatIsDrawnAndFillsTheRestWithTheBackground) {
    ASSERT_TRUE(surface.resize(4, 4, 1));
    surface.set_background_colour(green);
    surface.filled_box(0, 0, 3, 3, blue);
    // Shrinking the height and widening keeps the 4×4 blue block, and the new columns 4 and 5 take
    // the background. Changing the background afterwards recolours those background pixels, so row
    // 1 turns all blue.
    ASSERT_TRUE(surface.resize(6, 3, 1));
    EXPECT_EQ(row(0), "bbbbgg");
    EXPECT_EQ(row(2), "bbbbgg");
    EXPECT_EQ(surface.background_colour(), green);
    surface.set_background_colour(blue);
    EXPECT_EQ(row(1), "bbbbbb");
}

TEST_F(DibSurfaceTest, ASurfaceTheSystemCannotMakeDrawsNothing) {
    // A zero width makes resize fail. The surface then has no image, drawing is skipped, and
    // device_pixel reads 0.
    EXPECT_FALSE(surface.resize(0, 90, 1));
    EXPECT_FALSE(surface.has_image());
    surface.filled_box(0, 0, 10, 10, blue);
    surface.draw_icon(0, 0, icon_of(32, 0xFFFFFFFF));
    EXPECT_EQ(surface.device_pixel(0, 0), 0u);
}

}  // namespace
}  // namespace tavilune
