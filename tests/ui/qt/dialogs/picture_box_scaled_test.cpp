// The icon picker's strip and the properties dialog's preview are picture boxes; on a
// screen of two device pixels to a logical one (this test runs with QT_SCALE_FACTOR=2) they
// keep device pixels, so icons made at the device size and outlines stay sharp.
#include "support/checkerboard_icon.h"
#include "ui/qt/dialogs/picture_box.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

using testing::checkerboard_icon;

constexpr int ratio = 2;
constexpr QRgb grey = 0xFFC0C0C0;
constexpr QRgb red = 0xFFFF0000;

class ScaledPictureBox : public ::testing::Test {
protected:
    QWidget window;
    PictureBox box{QRect(0, 0, 80, 40), QColor(grey), &window};
    QRgb device_pixel(int x, int y) const { return box.surface().pixel(x, y); }
};

TEST_F(ScaledPictureBox, KeepsDevicePixels) {
    ASSERT_EQ(box.devicePixelRatioF(), ratio) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(box.surface().size(), QSize(80, 40) * ratio);
}

TEST_F(ScaledPictureBox, AnIconOfTheDeviceSizeIsDrawnPixelForPixel) {
    const IconHandle icon = checkerboard_icon(IconImage::logical_size * ratio);
    box.draw_icon(icon, {4, 4});
    for (int y = 0; y < icon->side; ++y)
        for (int x = 0; x < icon->side; ++x)
            ASSERT_EQ(device_pixel(ratio * 4 + x, ratio * 4 + y), icon->pixel(x, y)) << x << "," << y;
    EXPECT_EQ(device_pixel(ratio * 4 - 1, ratio * 4), grey);
    EXPECT_EQ(device_pixel(ratio * (4 + IconImage::logical_size), ratio * 4), grey);
}

TEST_F(ScaledPictureBox, OutlinesAreWholeLogicalPixels) {
    box.draw_box_outline({2, 2}, {37, 37}, QColor(red));
    for (int device = ratio * 2; device < ratio * 3; ++device) {
        EXPECT_EQ(device_pixel(device, ratio * 10), red) << device;
        EXPECT_EQ(device_pixel(ratio * 10, device), red) << device;
    }
    EXPECT_EQ(device_pixel(ratio * 2 - 1, ratio * 10), grey);
    EXPECT_EQ(device_pixel(ratio * 3, ratio * 10), grey);
    EXPECT_EQ(device_pixel(ratio * 38 - 1, ratio * 10), red);
    EXPECT_EQ(device_pixel(ratio * 38, ratio * 10), grey);
}

}  // namespace
}  // namespace tavilune
