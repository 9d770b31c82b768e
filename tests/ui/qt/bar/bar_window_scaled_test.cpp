// The bar on a screen of two device pixels to each logical one (this test runs with
// QT_SCALE_FACTOR=2): every line and box covers whole blocks of device pixels, and an icon
// made at the device size is drawn pixel for pixel.
#include "bar_window_fixture.h"
#include "core/model/geometry.h"
#include "support/checkerboard_icon.h"

#include <gtest/gtest.h>

namespace tavilune::testing {
namespace {

constexpr int ratio = 2;

class ScaledBarTest : public BarWindowTest {
protected:
    QRgb device_pixel(int x, int y) const { return bar->surface().pixel(x, y); }
};

TEST_F(ScaledBarTest, SurfaceHoldsTheDevicePixels) {
    start();
    ASSERT_EQ(client()->devicePixelRatioF(), ratio) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(bar->surface().size(), client()->size() * ratio);
}

TEST_F(ScaledBarTest, EveryLogicalPixelOfFramesAndFaceIsASolidBlock) {
    start();
    bar->display_pressed(2);
    const QSize logical = client()->size();
    int blocks = 0;
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const QRgb top_left = device_pixel(ratio * x, ratio * y);
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    ASSERT_EQ(device_pixel(ratio * x + dx, ratio * y + dy), top_left) << "logical " << x << "," << y;
            ++blocks;
        }
    EXPECT_EQ(blocks, logical.width() * logical.height());
    // The pressed button's sunken frame: its outer ring in the darkest shadow, one logical
    // pixel (two device pixels) wide.
    const int left = button_left(state.layout, 2);
    EXPECT_EQ(device_pixel(ratio * left, ratio * 18 + 1), rgb(dark_shadow_3d));
    EXPECT_EQ(device_pixel(ratio * left + 1, ratio * 18 + 1), rgb(dark_shadow_3d));
    EXPECT_NE(device_pixel(ratio * left + 2, ratio * 18 + 4), rgb(dark_shadow_3d));
}

TEST_F(ScaledBarTest, IconOfTheDeviceSizeIsDrawnPixelForPixel) {
    const IconHandle icon = checkerboard_icon(IconImage::logical_size * ratio);
    state.slot_table[4].icon_handle = icon;
    start();
    bar->show_icons();
    const PixelPoint origin = icon_origin(state.layout, 4);
    for (int y = 0; y < icon->side; ++y)
        for (int x = 0; x < icon->side; ++x)
            ASSERT_EQ(device_pixel(ratio * origin.x + x, ratio * origin.y + y), icon->pixel(x, y)) << x << "," << y;
    // Nothing of it spills past its square.
    EXPECT_EQ(device_pixel(ratio * origin.x - 1, ratio * origin.y), rgb(button_face));
    EXPECT_EQ(device_pixel(ratio * (origin.x + IconImage::logical_size), ratio * origin.y), rgb(button_face));
}

TEST_F(ScaledBarTest, IconOfTheLogicalSizeFillsTheWholeSquare) {
    state.slot_table[0].icon_handle = solid_icon(0xFF0000FF);
    start();
    bar->show_icons();
    const PixelPoint origin = icon_origin(state.layout, 0);
    for (int y = 0; y < IconImage::logical_size * ratio; ++y)
        for (int x = 0; x < IconImage::logical_size * ratio; ++x)
            ASSERT_EQ(device_pixel(ratio * origin.x + x, ratio * origin.y + y), 0xFF0000FFu) << x << "," << y;
}

}  // namespace
}  // namespace tavilune::testing
