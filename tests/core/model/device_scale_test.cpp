#include "core/model/device_scale.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(DeviceScaleTest, APixelCoversTheDevicePixelsBetweenItsEdges) {
    struct Case {
        double scale;
        int pixel;
        int first_device;
        int device_pixels;
    };
    const Case cases[] = {
        {1, 0, 0, 1},     {1, 53, 53, 1},   {1, -3, -3, 1},   {2, 0, 0, 2},    {2, 12, 24, 2},
        {1.5, 0, 0, 2},   {1.5, 1, 2, 1},   {1.5, 2, 3, 2},   {1.5, 3, 5, 1},  {1.25, 1, 1, 2},
        {1.25, 2, 3, 1},  {1.75, 1, 2, 2},  {1.5, -1, -2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device_edge(c.pixel, c.scale), c.first_device) << c.scale << " " << c.pixel;
        EXPECT_EQ(device_edge(c.pixel + 1, c.scale) - device_edge(c.pixel, c.scale), c.device_pixels)
            << c.scale << " " << c.pixel;
    }
}

// Every device pixel belongs to exactly the pixel that covers it, so a hit test of a device
// pixel agrees with what was drawn there, on both sides of zero.
TEST(DeviceScaleTest, EachDevicePixelBelongsToThePixelThatCoversIt) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (int device = -200; device <= 2000; ++device) {
            const int pixel = pixel_at_device(device, scale);
            EXPECT_LE(device_edge(pixel, scale), device) << scale << " " << device;
            EXPECT_GT(device_edge(pixel + 1, scale), device) << scale << " " << device;
        }
    }
}

TEST(DeviceScaleTest, AScaleThatIsNoScaleLeavesDevicePixelsAsTheyAre) {
    EXPECT_EQ(pixel_at_device(17, 0), 17);
    EXPECT_EQ(pixel_at_device(-4, -1), -4);
}

}  // namespace
}  // namespace tavilune
