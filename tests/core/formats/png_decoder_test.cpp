/*
 * Tests the PNG decoder on small images built by the fixture helper from their parts: width,
 * height, bit depth, colour type, the scanline bytes with each row led by its filter byte, and
 * optionally a palette, a transparency table and the interlace method. Each test decodes through
 * the same ByteView path the program uses and compares the 0xAARRGGBB pixels, or only checks for
 * refusal. The cases cover colour keys and alpha tables, 16-bit reduction, every filter type,
 * Adam7 weaving, malformed input, cut-off files and the size bounds checked from the header alone.
 */
#include "core/formats/png_decoder.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using fixtures::Bytes;
using fixtures::PngParts;

// The part order, as the tests use it, is width, height, depth, colour type, rows, palette, tRNS,
// interlace.
Bytes png(const PngParts& parts) { return fixtures::png_from_parts(parts); }

std::optional<Pixels> decode(const Bytes& bytes) { return decode_png(ByteView(bytes)); }

TEST(PngDecoder, GreyWithTransparentKey) {
    // The tRNS key for grey is one 16-bit sample, here 0x0080, so only the middle sample 0x80
    // turns transparent, and its grey is kept under alpha 0.
    const auto image = decode(png({3, 1, 8, 0, {0, 0x00, 0x80, 0xFF}, {}, {0x00, 0x80}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0xFF000000, 0x00808080, 0xFFFFFFFF}));
}

TEST(PngDecoder, FourBitPaletteWithAlphaTable) {
    // Indices 0, 1, 2, 1 packed two to a byte.
    const auto image = decode(png({4, 1, 4, 3, {0, 0x01, 0x21}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0x00, 0x80}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0x00FF0000, 0x8000FF00, 0xFF0000FF, 0x8000FF00}));
}

TEST(PngDecoder, IndexBeyondThePaletteIsBlack) {
    // The palette holds one entry, so index 5 has no colour; it decodes as opaque black rather
    // than being refused.
    const auto image = decode(png({1, 1, 8, 3, {0, 5}, {255, 255, 255}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb[0], 0xFF000000u);
}

TEST(PngDecoder, SixteenBitRgbKeepsTheHighBytes) {
    // Samples 0x1234, 0x5678 and 0x9ABC keep 0x12, 0x56 and 0x9A; RGB without alpha is opaque.
    const auto image = decode(png({1, 1, 16, 2, {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb[0], 0xFF12569Au);
}

TEST(PngDecoder, GreyWithAlpha) {
    // Grey 0x40 is copied into red, green and blue, and 0x20 becomes the alpha.
    const auto image = decode(png({1, 1, 8, 4, {0, 0x40, 0x20}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb[0], 0x20404040u);
}

TEST(PngDecoder, EveryFilterTypeIsUndone) {
    // Rows of 2 RGBA pixels; the wanted pixels are the same in every row, each row filtered
    // with another filter type against the (unfiltered) row above.
    const Bytes pixels{10, 20, 30, 255, 50, 70, 90, 128};
    Bytes rows;
    Bytes above(8, 0);
    for (std::uint8_t filter = 0; filter <= 4; ++filter) {
        rows.push_back(filter);
        for (std::size_t i = 0; i < 8; ++i) {
            // Left is the wanted byte one RGBA pixel (4 bytes) back, and 0 in the first pixel,
            // since filters predict from unfiltered values.
            const int left = i >= 4 ? pixels[i - 4] : 0;
            const int up = above[i];
            const int up_left = i >= 4 ? above[i - 4] : 0;
            int predicted = 0;
            if (filter == 1) predicted = left;
            if (filter == 2) predicted = up;
            // Integer division rounds down; in the Average row at byte 4, (10 + 50) / 2 = 30, so
            // 50 - 30 = 20 is stored.
            if (filter == 3) predicted = (left + up) / 2;
            if (filter == 4) {
                const int p = left + up - up_left;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
                // Ties go to left, then to up, as the Paeth order requires.
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left;
            }
            // The cast wraps the difference modulo 256, which the decoder must undo by adding
            // modulo 256.
            rows.push_back(static_cast<std::uint8_t>(pixels[i] - predicted));
        }
        // Every row after the first decodes to the same pixels, so they are the row above for the
        // next filter.
        above = pixels;
    }
    // Five rows, one per filter type 0 to 4, each two RGBA pixels wide.
    const auto image = decode(png({2, 5, 8, 6, rows}));
    ASSERT_TRUE(image);
    for (int y = 0; y < 5; ++y) {
        // Bytes 10, 20, 30, 255 read as 0xFF0A141E; the second pixel has alpha 128, so 0x80.
        EXPECT_EQ(image->argb[static_cast<std::size_t>(y * 2)], 0xFF0A141Eu) << "row " << y;
        EXPECT_EQ(image->argb[static_cast<std::size_t>(y * 2 + 1)], 0x8032465Au) << "row " << y;
    }
}

TEST(PngDecoder, InterlacedPassesAreWovenTogether) {
    // 3 x 3 grey, pixel (x, y) = 10 * (3y + x + 1); of the seven passes, 1 and 4 to 7 hold pixels.
    const auto v = [](int x, int y) { return static_cast<std::uint8_t>(10 * (3 * y + x + 1)); };
    // Passes 2 and 3 start at column or row 4, so at 3 x 3 they hold nothing and give no bytes at
    // all, not even a filter byte.
    const Bytes passes{0, v(0, 0),                    // pass 1
                       0, v(2, 0),                    // pass 4
                       0, v(0, 2), v(2, 2),           // pass 5
                       0, v(1, 0), 0, v(1, 2),        // pass 6: two rows
                       0, v(0, 1), v(1, 1), v(2, 1)}; // pass 7
    // The last part, 1, selects Adam7 interlacing.
    const auto image = decode(png({3, 3, 8, 0, passes, {}, {}, 1}));
    ASSERT_TRUE(image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->argb[static_cast<std::size_t>(y * 3 + x)], 0xFF000000u | 0x010101u * v(x, y))
                << x << "," << y;
}

TEST(PngDecoder, RefusesWhatItCannotDecodeFully) {
    // Filter types run from 0 to 4, so 5 is refused.
    EXPECT_FALSE(decode(png({1, 1, 8, 0, {5, 1}}))) << "unknown filter";
    // The bytes fill only the first of two rows.
    EXPECT_FALSE(decode(png({2, 2, 8, 0, {0, 1, 2}}))) << "too few rows";
    EXPECT_FALSE(decode(png({1, 1, 8, 3, {0, 0}}))) << "palette image without palette";
    // RGB allows only depths 8 and 16.
    EXPECT_FALSE(decode(png({1, 1, 3, 2, {0, 0, 0, 0}}))) << "impossible depth";
    EXPECT_FALSE(decode(png({0, 1, 8, 0, {0}}))) << "no width";
    EXPECT_FALSE(decode(png({1, 1, 8, 0, {0, 1}, {}, {}, 2}))) << "unknown interlace method";
}

TEST(PngDecoder, EveryTruncationGivesNothingOrTheWholeImage) {
    // Row two uses the Up filter: 1 + 4, 2 + 4 and 3 + 4 give 5, 6 and 7.
    const Bytes whole = png({3, 2, 8, 0, {0, 1, 2, 3, 2, 4, 4, 4}});
    const std::vector<std::uint32_t> expected{0xFF010101, 0xFF020202, 0xFF030303, 0xFF050505, 0xFF060606, 0xFF070707};
    const auto full = decode(whole);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->argb, expected);
    // Every prefix shorter than the file is tried, down to empty; a prefix may fail, but any image
    // it gives must be the whole one.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto image = decode(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        if (image) {
            EXPECT_EQ(image->argb, expected) << length;
        }
    }
}

// One image header and whether read_png_header takes it; the fields go into the same parts as
// png() takes.
struct HeaderCase {
    const char* name;
    int width;
    int height;
    int depth;
    int colour_type;
    int interlace;
    bool taken;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class PngHeaderBounds : public testing::TestWithParam<HeaderCase> {};

TEST_P(PngHeaderBounds, LargeImagesAreRefusedFromTheHeaderAlone) {
    const HeaderCase& c = GetParam();
    // No image data at all: the header decides before anything is inflated.
    const Bytes bytes = png({c.width, c.height, c.depth, c.colour_type, {}, {}, {}, c.interlace});
    EXPECT_EQ(read_png_header(ByteView(bytes)).has_value(), c.taken);
}

// Sides up to 1024 are taken, but size alone is not the bound: 1024 x 1024 RGBA at 16 bits is 8
// bytes a pixel, 8 MiB of samples, and is refused, while 512 x 512 at 16 bits (2 MiB) is taken.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PngHeaderBounds,
    testing::Values(HeaderCase{"largest_rgba", 1024, 1024, 8, 6, 0, true},
                    HeaderCase{"largest_rgba_interlaced", 1024, 1024, 8, 6, 1, true},
                    HeaderCase{"deep_but_small", 512, 512, 16, 6, 0, true},
                    HeaderCase{"too_wide", 1025, 1, 8, 0, 0, false},
                    HeaderCase{"too_tall", 1, 1025, 8, 0, 0, false},
                    HeaderCase{"huge", 4096, 4096, 8, 6, 0, false},
                    HeaderCase{"largest_at_16_bits_inflates_to_8_MiB", 1024, 1024, 16, 6, 0, false},
                    HeaderCase{"no_height", 1, 0, 8, 0, 0, false},
                    HeaderCase{"unknown_colour_type", 1, 1, 8, 5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoder, TheLargestImageTakenDecodes) {
    // Each of the 1024 rows is a filter byte 0 followed by 1024 * 4 zero sample bytes, giving
    // transparent black.
    const Bytes rows(1024 * (1 + 1024 * 4), 0);
    const auto image = decode(png({1024, 1024, 8, 6, rows}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 1024);
}

}  // namespace
}  // namespace tavilune
