#include "ui/qt/bar/drag_cursor.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace tavilune {
namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb white = 0xFFFFFFFF;

class DragCursorTest : public ::testing::Test {
protected:
    QCursor cursor = drag_cursor();
    QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
};

TEST_F(DragCursorTest, IsA32PixelCursorWithItsHotSpotWhereTheArmsCross) {
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 10));
    EXPECT_EQ(image.pixel(10, 10), red);
}

TEST_F(DragCursorTest, TwoPixelRedArmsInAWhiteOutlineFillTheTopLeftTwentyPixels) {
    for (int along = 5; along <= 14; ++along) {
        for (const int arm : {9, 10}) {
            EXPECT_EQ(image.pixel(arm, along), red) << arm << "," << along;
            EXPECT_EQ(image.pixel(along, arm), red) << along << "," << arm;
        }
    }
    // Along the shafts, away from the heads, white borders the red.
    EXPECT_EQ(image.pixel(8, 6), white);
    EXPECT_EQ(image.pixel(11, 6), white);
    EXPECT_EQ(image.pixel(6, 8), white);
    // The outline reaches the edges of the 20 x 20 square, at the four tips.
    EXPECT_EQ(image.pixel(9, 0), white);
    EXPECT_EQ(image.pixel(10, 19), white);
    EXPECT_EQ(image.pixel(0, 9), white);
    EXPECT_EQ(image.pixel(19, 10), white);

    int painted_outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x >= 20 || y >= 20) && qAlpha(image.pixel(x, y)) != 0) ++painted_outside;
    EXPECT_EQ(painted_outside, 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Red never touches transparency: every red pixel's neighbours are red or white.
    int red_beside_transparency = 0;
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.pixel(x, y) == red && qAlpha(image.pixel(x + dx, y + dy)) == 0) ++red_beside_transparency;
    EXPECT_EQ(red_beside_transparency, 0);
}

}  // namespace
}  // namespace tavilune
