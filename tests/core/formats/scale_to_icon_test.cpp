/*
 * Tests scale_to_icon, which turns any-sized Pixels into an IconImage of the given side, here
 * IconImage::logical_size each time; the cases imply that side is 32, since 16 doubles and 64
 * halves.
 */
#include "core/formats/pixels.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

Pixels filled(int width, int height, std::uint32_t colour) {
    // width * height is multiplied as int before the cast, so it only fits for small test images.
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

TEST(ScaleToIcon, DoublingRepeatsEachPixel) {
    Pixels image = filled(16, 16, 0xFF000000);
    // Source pixel (5, 3) doubles into (10..11, 6..7); (12, 6) comes from source (6, 3), which
    // stays black.
    image.argb[3 * 16 + 5] = 0xFFFF0000;
    const IconImage icon = scale_to_icon(image, IconImage::logical_size);
    EXPECT_EQ(icon.pixel(10, 6), 0xFFFF0000u);
    EXPECT_EQ(icon.pixel(11, 7), 0xFFFF0000u);
    EXPECT_EQ(icon.pixel(12, 6), 0xFF000000u);
}

TEST(ScaleToIcon, HalvingAveragesColoursWeightedByAlpha) {
    // Every 2 x 2 block: one opaque red pixel and three transparent ones.
    Pixels image = filled(64, 64, 0x0000FF00);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) image.argb[static_cast<std::size_t>(y * 64 + x)] = 0xFFFF0000;
    const IconImage icon = scale_to_icon(image, IconImage::logical_size);
    // Alpha is the plain average; the colour comes from the visible pixel only.
    EXPECT_EQ(icon.pixel(0, 0), 0x40FF0000u);
    EXPECT_EQ(icon.pixel(31, 31), 0x40FF0000u);
}

TEST(ScaleToIcon, UnevenRatioCoversTheWholeSource) {
    // A 1.5 horizontal and 0.625 vertical ratio; every pixel must still be the fill colour, so no
    // edge reads outside the source or misses it.
    const IconImage icon = scale_to_icon(filled(48, 20, 0xFF123456), IconImage::logical_size);
    for (std::uint32_t pixel : icon.argb) ASSERT_EQ(pixel, 0xFF123456u);
}

TEST(ScaleToIcon, FullyTransparentStaysZero) {
    // All source alpha is zero, so the colour is zeroed too, not left white.
    const IconImage icon = scale_to_icon(filled(17, 3, 0x00FFFFFF), IconImage::logical_size);
    for (std::uint32_t pixel : icon.argb) ASSERT_EQ(pixel, 0u);
}

}  // namespace
}  // namespace tavilune
