/*
 * Checks that read_bmp_icon turns a BMP file into an icon of the requested side. The BMP files
 * come from a fixture generator at several sizes and bit depths. Each result is compared pixel by
 * pixel with the generator's expected picture. Further tests then change single header fields in
 * those bytes. They cover top-down row order, a shortened palette, a second icon index, and
 * truncated, foreign or oversized input, all of which must yield no icon except the top-down and
 * palette cases.
 */
#include "core/formats/bmp_reader.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavilune {
namespace {

// A square bitmap's side in pixels and its bits per pixel.
struct BmpCase {
    int size;
    int bits_per_pixel;
};

void PrintTo(const BmpCase& c, std::ostream* out) { *out << c.size << " px, " << c.bits_per_pixel << " bits"; }

class BmpReader : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpReader, BitmapIsFittedTo32x32AndOpaque) {
    const auto [size, bits] = GetParam();
    // Opaque ARGB; the test name asks that the decoded icon be fully opaque, so the alpha byte is
    // set.
    constexpr std::uint32_t colour = 0xFF3060C0;
    // The last argument is the side to fit to; the fixtures are square, so one size serves for
    // width and height.
    const IconHandle icon = read_bmp_icon(fixtures::bmp_bytes(size, size, bits, colour), 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    // The white top-left quarter lands on the icon's top-left quarter at any size.
    for (int y = 0; y < IconImage::logical_size; ++y)
        for (int x = 0; x < IconImage::logical_size; ++x)
            ASSERT_EQ(icon->pixel(x, y), fixtures::expected_bmp_pixel(IconImage::logical_size, IconImage::logical_size, colour, x, y))
                << "at " << x << "," << y;
}

// Sides both below and above 32 test scaling up and down, and the depths cover palette, 24-bit and
// 32-bit pixels.
INSTANTIATE_TEST_SUITE_P(SizesAndDepths, BmpReader,
                         testing::Values(BmpCase{32, 1}, BmpCase{32, 4}, BmpCase{32, 8}, BmpCase{32, 24},
                                         BmpCase{32, 32}, BmpCase{64, 24}, BmpCase{128, 8}, BmpCase{16, 4},
                                         BmpCase{8, 32}),
                         [](const auto& info) {
                             // Names each case like "64px_24bit", since the test framework needs
                             // names without spaces.
                             return std::to_string(info.param.size) + "px_" + std::to_string(info.param.bits_per_pixel) +
                                    "bit";
                         });

TEST(BmpReaderFile, TopDownBitmapKeepsItsOrientation) {
    auto bytes = fixtures::bmp_bytes(32, 32, 24, 0xFF00FF00);
    // 54 is the 14-byte BMP file header plus the 40-byte info header; a 24-bit bitmap has no
    // palette, so pixels start there.
    const std::size_t pixels_at = 54;
    // 32 pixels times 3 bytes is 96, already a multiple of four, so the rows carry no padding.
    const std::size_t stride = 96;
    // Swapping row r with row 31 - r for r below 16 reverses the row order.
    for (std::size_t row = 0; row < 16; ++row)
        std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(pixels_at + row * stride),
                         bytes.begin() + static_cast<std::ptrdiff_t>(pixels_at + (row + 1) * stride),
                         bytes.begin() + static_cast<std::ptrdiff_t>(pixels_at + (31 - row) * stride));
    const std::int32_t top_down = -32;
    // Offset 22 is the info header's height; a negative height marks the rows as stored top to
    // bottom. After the row reversal above, the bitmap still shows the white corner at the
    // top-left.
    std::memcpy(&bytes[22], &top_down, 4);
    const IconHandle icon = read_bmp_icon(bytes, 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(icon->pixel(31, 31), 0xFF00FF00u);
}

TEST(BmpReaderFile, OnlyIconZeroExists) {
    EXPECT_FALSE(read_bmp_icon(fixtures::bmp_bytes(32, 32, 24, 0xFF0000FF), 1, IconImage::logical_size));
}

TEST(BmpReaderFile, PaletteHoldsTheColoursUsed) {
    // The fixture paints with palette entries 0 (white) and 255; with two colours used,
    // index 255 lies beyond the palette and reads as black.
    auto bytes = fixtures::bmp_bytes(32, 32, 8, 0xFF0000FF);
    // Offset 46 is the info header's count of colours used; two entries keep index 0 and push
    // index 255 past the palette.
    bytes[46] = 2;
    const IconHandle icon = read_bmp_icon(bytes, 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(icon->pixel(31, 31), 0xFF000000u);
}

TEST(BmpReaderFile, BrokenOrForeignBytesGiveNothing) {
    EXPECT_FALSE(read_bmp_icon({}, 0, IconImage::logical_size));
    EXPECT_FALSE(read_bmp_icon(fixtures::sample_ico_bytes(), 0, IconImage::logical_size));
    const auto bytes = fixtures::bmp_bytes(32, 32, 8, 0xFF0000FF);
    // Every eleventh prefix, from empty up to one byte short of the whole file, must be refused.
    for (std::size_t length = 0; length < bytes.size(); length += 11) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(read_bmp_icon(part, 0, IconImage::logical_size)) << length;
    }
    auto huge = bytes;
    // Offset 18 starts the four-byte width; setting its low three bytes makes the declared rows
    // far longer than the file.
    huge[18] = huge[19] = huge[20] = 0xFF;  // width far beyond the pixel data
    EXPECT_FALSE(read_bmp_icon(huge, 0, IconImage::logical_size));
}

}  // namespace
}  // namespace tavilune
