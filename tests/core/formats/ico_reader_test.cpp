/*
 * Checks how read_ico_icon picks one image from an icon or cursor file and decodes it at the
 * requested side. Files are built by fixtures from ImageSpec values, and fixtures::expected_pixel
 * gives the pixel each spec should show. So most tests compare the icon with the spec of the image
 * that should win. Two helpers, images_to_try and ico_images, expose the list of images a read
 * would decode. The bounds tests use that list to count the work done against files built to be
 * costly, instead of timing the read.
 */
#include "core/formats/best_icon_image.h"
#include "core/formats/ico_reader.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavilune {
namespace {

using fixtures::Encoding;
using fixtures::ImageSpec;
using fixtures::Pattern;

// ARGB with every byte zero: no colour and no alpha.
constexpr std::uint32_t transparent = 0;

// Asserts the whole 32 x 32 icon matches `image`; callers pass 32 x 32 specs, so expected_pixel
// needs no scaling.
void expect_image(const IconHandle& icon, const ImageSpec& image) {
    ASSERT_TRUE(icon);
    for (int y = 0; y < IconImage::logical_size; ++y)
        for (int x = 0; x < IconImage::logical_size; ++x)
            ASSERT_EQ(icon->pixel(x, y), fixtures::expected_pixel(image, x, y)) << "at " << x << "," << y;
}

// Whether the icon is the whole of `image` fitted to 32 x 32 (sizes that scale by whole
// pixels only).
bool shows(const IconImage& icon, ImageSpec image) {
    // The spec is taken by value so its size can be set to the icon's; expected_pixel then draws
    // the same pattern at 32 x 32.
    image.width = image.height = IconImage::logical_size;
    for (int y = 0; y < IconImage::logical_size; ++y)
        for (int x = 0; x < IconImage::logical_size; ++x)
            if (icon.pixel(x, y) != fixtures::expected_pixel(image, x, y)) return false;
    return true;
}

TEST(IcoReader, IconZeroOfTheSampleIsTheDeepest32x32Image) {
    const auto sample = fixtures::sample_ico_images();
    // Entry 4 of the sample is the one read_ico_icon should choose; the two asserts keep the test
    // honest if the sample's order changes.
    const ImageSpec deepest_32 = sample[4];
    ASSERT_EQ(deepest_32.bits_per_pixel, 32);
    ASSERT_EQ(deepest_32.width, 32);
    expect_image(read_ico_icon(fixtures::sample_ico_bytes(), 0, IconImage::logical_size), deepest_32);
}

TEST(IcoReader, OnlyIconZeroExists) {
    const auto bytes = fixtures::sample_ico_bytes();
    EXPECT_FALSE(read_ico_icon(bytes, 1, IconImage::logical_size));
    // An icon file holds a single icon, so both index 1 and a negative index fail.
    EXPECT_FALSE(read_ico_icon(bytes, -1, IconImage::logical_size));
}

class IcoDepth : public testing::TestWithParam<int> {};

// A 32 x 32 image at each depth, compared pixel by pixel, so a flipped row order or a misread mask
// fails at the first wrong pixel.
TEST_P(IcoDepth, DecodesColourAndMaskTheRightWayUp) {
    const ImageSpec image{32, 32, GetParam(), 0xFF2080C0};
    expect_image(read_ico_icon(fixtures::ico_bytes({image}), 0, IconImage::logical_size), image);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, IcoDepth, testing::Values(1, 4, 8, 24, 32));

TEST(IcoReader, PngEntryDecodesWithItsTransparency) {
    const ImageSpec image{32, 32, 32, 0xFF10E010, Pattern::transparent_corner, Encoding::png};
    expect_image(read_ico_icon(fixtures::ico_bytes({image}), 0, IconImage::logical_size), image);
}

TEST(IcoReader, CursorFileReadsLikeAnIcon) {
    const ImageSpec image{32, 32, 8, 0xFF808000};
    expect_image(read_ico_icon(fixtures::ico_bytes({image}, fixtures::IcoKind::cursor), 0, IconImage::logical_size), image);
}

struct SizeChoice {
    const char* name;
    std::vector<ImageSpec> images;
    // The colour of the image expected to win; every image in a case has its own colour.
    std::uint32_t chosen_colour;
};

void PrintTo(const SizeChoice& c, std::ostream* out) { *out << c.name; }

class IcoSizeChoice : public testing::TestWithParam<SizeChoice> {};

TEST_P(IcoSizeChoice, PicksTheImageBestSuitedTo32x32) {
    const IconHandle icon = read_ico_icon(fixtures::ico_bytes(GetParam().images), 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    // Every fixture image has a transparent top-left quarter, whatever its size.
    EXPECT_EQ(icon->pixel(20, 20), GetParam().chosen_colour);
    EXPECT_EQ(icon->pixel(31, 31), GetParam().chosen_colour);
    EXPECT_EQ(icon->pixel(2, 2), transparent);
    EXPECT_EQ(icon->pixel(7, 7), transparent);
}

// Read in order: an exact 32 at the greatest depth wins over a larger image, otherwise the
// smallest larger one (48 over 64 and 16). Between equal sizes the deeper wins. With nothing
// larger the largest smaller one is used (the 16 x 16 at 24 bits). A lone 256 PNG is scaled down.
INSTANTIATE_TEST_SUITE_P(
    Sizes, IcoSizeChoice,
    testing::Values(
        SizeChoice{"exact_deepest_wins_over_larger",
                   {{48, 48, 32, 0xFF000001}, {32, 32, 8, 0xFF000002}, {32, 32, 24, 0xFF000003}, {32, 32, 4, 0xFF000004}},
                   0xFF000003},
        SizeChoice{"smallest_larger_scaled_down",
                   {{16, 16, 32, 0xFF000001}, {64, 64, 32, 0xFF000002, Pattern::transparent_corner, Encoding::png},
                    {48, 48, 8, 0xFF000003}},
                   0xFF000003},
        SizeChoice{"larger_of_equal_size_by_depth",
                   {{48, 48, 4, 0xFF000001}, {48, 48, 32, 0xFF000002}}, 0xFF000002},
        SizeChoice{"largest_smaller_scaled_up",
                   {{8, 8, 32, 0xFF000001}, {16, 16, 4, 0xFF000002}, {16, 16, 24, 0xFF000003}}, 0xFF000003},
        SizeChoice{"png_only", {{256, 256, 32, 0xFF000004, Pattern::transparent_corner, Encoding::png}}, 0xFF000004}),
    [](const auto& info) { return std::string(info.param.name); });

// An icon file with the usual sizes, each image a solid colour of its own, read for the
// device sizes of common screen scales.
struct DeviceSizeChoice {
    double device_pixel_ratio;
    std::vector<int> sizes;
    int chosen;
};

void PrintTo(const DeviceSizeChoice& c, std::ostream* out) {
    *out << c.device_pixel_ratio << "x of";
    for (int size : c.sizes) *out << ' ' << size;
}

class IcoDeviceSize : public testing::TestWithParam<DeviceSizeChoice> {};

TEST_P(IcoDeviceSize, SmallestAtLeastTheDeviceSizeElseTheLargest) {
    // Puts the size in the low bits, so each image shows a distinct opaque colour, for example 48
    // gives 0xFF000030.
    const auto colour_of = [](int size) { return 0xFF000000u | static_cast<std::uint32_t>(size); };
    std::vector<ImageSpec> images;
    for (int size : GetParam().sizes)
        images.push_back({size, size, 32, colour_of(size), Pattern::solid, size >= 256 ? Encoding::png : Encoding::bitmap});
    // The result is checked at the device side, not at 32.
    const int side = icon_side_for(GetParam().device_pixel_ratio);
    const IconHandle icon = read_ico_icon(fixtures::ico_bytes(images), 0, side);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->side, side);
    EXPECT_EQ(icon->pixel(0, 0), colour_of(GetParam().chosen));
    EXPECT_EQ(icon->pixel(side - 1, side - 1), colour_of(GetParam().chosen));
}

const std::vector<int> usual_sizes{16, 24, 32, 48, 256};

// At ratio 1 the 32 image is chosen. At 1.25 and 1.5 it is the 48, so their sides lie above 32 and
// no larger than 48. At 2 it is the 256, or the 48 when that is the largest. With {256, 16} the
// list order plays no part.
INSTANTIATE_TEST_SUITE_P(
    Scales, IcoDeviceSize,
    testing::Values(DeviceSizeChoice{1, usual_sizes, 32}, DeviceSizeChoice{1.25, usual_sizes, 48},
                    DeviceSizeChoice{1.5, usual_sizes, 48}, DeviceSizeChoice{2, usual_sizes, 256},
                    DeviceSizeChoice{2, {16, 24, 32, 48}, 48}, DeviceSizeChoice{1.25, {16, 24, 32}, 32},
                    DeviceSizeChoice{1, {16, 24}, 24}, DeviceSizeChoice{1.5, {256, 16}, 256}));

TEST(IcoReader, UnreadableEntryIsPassedOverForTheNextBest) {
    auto bytes = fixtures::ico_bytes({{32, 32, 32, 0xFF000001}, {16, 16, 32, 0xFF000002}});
    // The first entry's offset now points past the end of the file.
    bytes[6 + 12] = 0xFF;
    bytes[6 + 13] = 0xFF;
    const IconHandle icon = read_ico_icon(bytes, 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    // The 16 x 16 image, scaled up, stands in for the broken 32 x 32 one.
    EXPECT_EQ(icon->pixel(20, 20), 0xFF000002u);
}

TEST(IcoReader, EveryTruncationGivesNoIconOrAWholeOne) {
    const auto images = fixtures::sample_ico_images();
    const auto bytes = fixtures::ico_bytes(images);
    const ByteView file(bytes);
    // An entry's image ends at its offset (entry byte 12) plus its size (entry byte 8).
    const auto end_of_image = [&](std::size_t i) { return *file.u32(6 + 16 * i + 12) + *file.u32(6 + 16 * i + 8); };
    const std::size_t deepest_32 = 4;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const IconHandle icon = read_ico_icon(part, 0, IconImage::logical_size);
        // Once the prefix holds all of the winning image, the full result is required; earlier
        // prefixes may give no icon, or an image whose bytes lie wholly in the prefix.
        if (length >= end_of_image(deepest_32)) {
            expect_image(icon, images[deepest_32]);
            continue;
        }
        if (!icon) continue;
        bool whole = false;
        for (std::size_t i = 0; i < images.size(); ++i)
            if (end_of_image(i) <= length && shows(*icon, images[i])) whole = true;
        EXPECT_TRUE(whole) << "cut at " << length;
    }
}

TEST(IcoReader, OtherFilesGiveNoIcon) {
    EXPECT_FALSE(read_ico_icon({}, 0, IconImage::logical_size));
    EXPECT_FALSE(read_ico_icon(fixtures::bmp_bytes(32, 32, 24, 0xFF0000FF), 0, IconImage::logical_size));
    EXPECT_FALSE(read_ico_icon(fixtures::pe_bytes(fixtures::PeFormat::pe32, fixtures::numbered_icon_groups(1)), 0, IconImage::logical_size));
}

// Bombs: images that cost far more to decode than their bytes suggest, listed many times.
// Had the readers no bounds, these would take minutes; so they count the images that a read
// would decode, and never time it.

std::vector<ByteView> images_tried(const fixtures::Bytes& file) { return images_to_try(ico_images(ByteView(file)), IconImage::logical_size); }

// Built once and kept, since every bounds test reuses the same costly image.
const fixtures::Bytes& bomb_in_bounds() {
    static const fixtures::Bytes bytes = fixtures::png_failing_on_last_row(1024, 1024);  // 4 MiB inflated
    return bytes;
}

// The oversized image is refused from its declared size alone, so not one image is tried, even
// with all entries pointing at it.
TEST(IcoReaderBounds, OversizedImageIsRefusedBeforeAnythingIsInflated) {
    // 64 MiB inflated, from some 64 KB, behind all 256 entries.
    const fixtures::Bytes file = fixtures::ico_bytes_sharing_images(
        {fixtures::png_failing_on_last_row(4096, 4096)}, std::vector<std::size_t>(max_images_per_icon, 0));
    // The file stays small, so a reader that judged cost by file size would let it through.
    EXPECT_LT(file.size(), 100'000u);
    EXPECT_TRUE(images_tried(file).empty());
    EXPECT_FALSE(read_ico_icon(file, 0, IconImage::logical_size));
}

// All entries share offset 0, so the image is tried once, not once per entry.
TEST(IcoReaderBounds, EntriesSharingAFailingImageDecodeItOnce) {
    const fixtures::Bytes file =
        fixtures::ico_bytes_sharing_images({bomb_in_bounds()}, std::vector<std::size_t>(max_images_per_icon, 0));
    EXPECT_EQ(images_tried(file).size(), 1u);
    EXPECT_FALSE(read_ico_icon(file, 0, IconImage::logical_size));
}

// All but one entry point at the bomb and the last at a good image, giving two distinct images to
// try; the good one must still be reached.
TEST(IcoReaderBounds, GoodEntryBesideSharedBombsIsFound) {
    const ImageSpec good{16, 16, 32, 0xFF3070B0, Pattern::transparent_corner, Encoding::png};
    std::vector<std::size_t> entries(max_images_per_icon - 1, 0);
    entries.push_back(1);
    const fixtures::Bytes file =
        fixtures::ico_bytes_sharing_images({bomb_in_bounds(), fixtures::png_bytes(good)}, entries);
    EXPECT_EQ(images_tried(file).size(), 2u);
    const IconHandle icon = read_ico_icon(file, 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(shows(*icon, good));
}

TEST(IcoReaderBounds, EntriesAtOneOffsetAreReadWithTheLongestSize) {
    const ImageSpec image{32, 32, 24, 0xFF20A040};
    fixtures::Bytes file = fixtures::ico_bytes_sharing_images({fixtures::image_bytes(image)}, {0, 0});
    // The first entry's size now stops short of the mask's top rows, which hold the
    // transparent corner.
    file[6 + 8] = static_cast<std::uint8_t>(file[6 + 8] - 10);
    // Both entries still count as one image, and it is read to the longer size, so the mask rows
    // cut from the shorter size are kept.
    EXPECT_EQ(images_tried(file).size(), 1u);
    expect_image(read_ico_icon(file, 0, IconImage::logical_size), image);
}

TEST(IcoReaderBounds, FailingImagesAreTriedUpToAPixelBudget) {
    // Six copies of the bomb, each its own bytes.
    const std::vector<fixtures::Bytes> bombs(6, bomb_in_bounds());
    const fixtures::Bytes file = fixtures::ico_bytes_sharing_images(bombs, {0, 1, 2, 3, 4, 5});
    // Each bomb has 1024 x 1024 pixels, so the budget divided by that is the number tried; the
    // rest are skipped.
    EXPECT_EQ(images_tried(file).size(), max_pixels_tried_per_icon / (1024 * 1024));
    EXPECT_FALSE(read_ico_icon(file, 0, IconImage::logical_size));
}

}  // namespace
}  // namespace tavilune
