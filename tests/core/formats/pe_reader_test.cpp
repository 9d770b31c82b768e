/*
 * Checks how read_pe_icon finds icon groups in a program's resources and picks an image from the
 * chosen group. Every test that takes a format runs for both PE32 and PE32+. The tests cover
 * positive numbers counting groups in directory order, negative numbers naming a group by resource
 * ID, and named groups sorting before numbered ones. They also cover image choice as in icon
 * files, truncation, the ICO reader's bounds against costly images through pe_icon_images and
 * images_to_try, and malformed or foreign files.
 */
#include "core/formats/best_icon_image.h"
#include "core/formats/pe_reader.h"
#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tavilune {
namespace {

using fixtures::PeFormat;

// Asserts that the 32 x 32 icon is one colour throughout.
void expect_solid(const IconHandle& icon, std::uint32_t colour) {
    ASSERT_TRUE(icon);
    for (int y = 0; y < IconImage::logical_size; ++y)
        for (int x = 0; x < IconImage::logical_size; ++x) ASSERT_EQ(icon->pixel(x, y), colour) << "at " << x << "," << y;
}

class PeReader : public testing::TestWithParam<PeFormat> {
protected:
    // A program of the test's format holding `count` numbered groups, each drawn in
    // fixtures::icon_colour of its number.
    fixtures::Bytes file_with_groups(int count) const {
        return fixtures::pe_bytes(GetParam(), fixtures::numbered_icon_groups(count));
    }
};

TEST_P(PeReader, IconNumberCountsGroupsInDirectoryOrder) {
    const auto bytes = file_with_groups(3);
    for (int n = 0; n < 3; ++n) expect_solid(read_pe_icon(bytes, n, IconImage::logical_size), fixtures::icon_colour(n));
}

TEST_P(PeReader, NumberBeyondTheLastGroupGivesNothing) {
    const auto bytes = file_with_groups(3);
    EXPECT_FALSE(read_pe_icon(bytes, 3, IconImage::logical_size));
    // Three groups are numbered 0 to 2, so 3 and 32767 both fail.
    EXPECT_FALSE(read_pe_icon(bytes, 32767, IconImage::logical_size));
}

TEST_P(PeReader, NegativeNumberNamesAGroupByResourceId) {
    // Group n > 0 has ID 10 * n.
    const auto bytes = file_with_groups(3);
    expect_solid(read_pe_icon(bytes, -10, IconImage::logical_size), fixtures::icon_colour(1));
    expect_solid(read_pe_icon(bytes, -20, IconImage::logical_size), fixtures::icon_colour(2));
    // No group has ID 5 or 32768.
    EXPECT_FALSE(read_pe_icon(bytes, -5, IconImage::logical_size));
    EXPECT_FALSE(read_pe_icon(bytes, -32768, IconImage::logical_size));
}

TEST_P(PeReader, NamedGroupsCountBeforeNumberedOnes) {
    std::vector<fixtures::IconGroupSpec> groups;
    const auto group = [](std::string name, std::uint16_t id, std::uint32_t colour) {
        return fixtures::IconGroupSpec{std::move(name), id, {{32, 32, 32, colour, fixtures::Pattern::solid}}};
    };
    // Given as 30, ZED, 5, ALPHA, they come out as ALPHA, ZED, 5, 30: names in alphabetical order,
    // then IDs ascending.
    const auto bytes = fixtures::pe_bytes(GetParam(), {group("", 30, 0xFF000030), group("ZED", 0, 0xFF00002E),
                                                       group("", 5, 0xFF000005), group("ALPHA", 0, 0xFF00002A)});
    expect_solid(read_pe_icon(bytes, 0, IconImage::logical_size), 0xFF00002A);
    expect_solid(read_pe_icon(bytes, 1, IconImage::logical_size), 0xFF00002E);
    expect_solid(read_pe_icon(bytes, 2, IconImage::logical_size), 0xFF000005);
    expect_solid(read_pe_icon(bytes, 3, IconImage::logical_size), 0xFF000030);
}

TEST_P(PeReader, TwentyGroupsAreTwentyDistinctIcons) {
    const auto bytes = file_with_groups(20);
    for (int n = 0; n < 20; ++n) {
        const IconHandle icon = read_pe_icon(bytes, n, IconImage::logical_size);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->pixel(16, 16), fixtures::icon_colour(n));
        // Distinct colours make sure each number really reached a different group.
        for (int other = 0; other < n; ++other) EXPECT_NE(fixtures::icon_colour(other), fixtures::icon_colour(n));
    }
    EXPECT_FALSE(read_pe_icon(bytes, 20, IconImage::logical_size));
}

TEST_P(PeReader, GroupImagesAreChosenAsInIconFiles) {
    const auto bytes = fixtures::pe_bytes(
        GetParam(), {{"", 1,
                      {{16, 16, 32, 0xFF000001}, {48, 48, 8, 0xFF000002},
                       {64, 64, 32, 0xFF000003, fixtures::Pattern::transparent_corner, fixtures::Encoding::png}}}});
    // As in icon files, the smallest image above 32, the 48 x 48, beats the 16 and the 64.
    const IconHandle icon = read_pe_icon(bytes, 0, IconImage::logical_size);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(20, 20), 0xFF000002u);
    // Pixel 3,3 lies in the fixture's transparent corner, so the chosen image was scaled with its
    // mask.
    EXPECT_EQ(icon->pixel(3, 3), 0u);
}

TEST_P(PeReader, EveryTruncationGivesNoIconOrAWholeOne) {
    const auto groups = fixtures::numbered_icon_groups(3);
    const auto bytes = fixtures::pe_bytes(GetParam(), groups);
    // Icon -10 is group 1.
    for (const auto& [icon_number, group] : {std::pair{0, 0}, {2, 2}, {-10, 1}}) {
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            const IconHandle icon = read_pe_icon(part, icon_number, IconImage::logical_size);
            if (!icon) continue;
            // Each image of the group is solid: the icon must be one of them, whole.
            const auto& images = groups[static_cast<std::size_t>(group)].images;
            const bool whole = std::any_of(images.begin(), images.end(), [&](const fixtures::ImageSpec& image) {
                const auto is_image_colour = [&](std::uint32_t pixel) { return pixel == image.colour; };
                return std::all_of(icon->argb.begin(), icon->argb.end(), is_image_colour);
            });
            EXPECT_TRUE(whole) << "icon " << icon_number << " cut at " << length;
        }
        // The whole file must give the group's own colour.
        expect_solid(read_pe_icon(bytes, icon_number, IconImage::logical_size), fixtures::icon_colour(group));
    }
}

// The bombs of the ICO reader's tests, inside a program's icon group.
TEST_P(PeReader, GroupEntriesSharingAFailingImageDecodeItOnce) {
    const fixtures::Bytes bomb = fixtures::png_failing_on_last_row(1024, 1024);
    const fixtures::Bytes good =
        fixtures::png_bytes({32, 32, 32, 0xFF3070B0, fixtures::Pattern::solid, fixtures::Encoding::png});
    // All but the last entry point at the bomb; the last points at the good image.
    std::vector<std::size_t> entries(max_images_per_icon - 1, 0);
    entries.push_back(1);
    const fixtures::Bytes file = fixtures::pe_bytes_sharing_images(GetParam(), {bomb, good}, entries);
    EXPECT_EQ(images_to_try(pe_icon_images(ByteView(file), 0), IconImage::logical_size).size(), 2u);
    expect_solid(read_pe_icon(file, 0, IconImage::logical_size), 0xFF3070B0);

    const fixtures::Bytes bombs_only =
        fixtures::pe_bytes_sharing_images(GetParam(), {bomb}, std::vector<std::size_t>(max_images_per_icon, 0));
    EXPECT_EQ(images_to_try(pe_icon_images(ByteView(bombs_only), 0), IconImage::logical_size).size(), 1u);
    EXPECT_FALSE(read_pe_icon(bombs_only, 0, IconImage::logical_size));
}

TEST_P(PeReader, OversizedImageIsRefusedBeforeAnythingIsInflated) {
    const fixtures::Bytes file = fixtures::pe_bytes_sharing_images(
        GetParam(), {fixtures::png_failing_on_last_row(4096, 4096)}, std::vector<std::size_t>(max_images_per_icon, 0));
    // The 4096 x 4096 image is refused from its declared size, so the list of images to try is
    // empty.
    EXPECT_TRUE(images_to_try(pe_icon_images(ByteView(file), 0), IconImage::logical_size).empty());
    EXPECT_FALSE(read_pe_icon(file, 0, IconImage::logical_size));
}

INSTANTIATE_TEST_SUITE_P(Formats, PeReader, testing::Values(PeFormat::pe32, PeFormat::pe32_plus),
                         [](const auto& info) { return info.param == PeFormat::pe32 ? "Pe32" : "Pe32Plus"; });

TEST(PeReaderFiles, FileWithoutIconsOrNotAProgramGivesNothing) {
    EXPECT_FALSE(read_pe_icon(fixtures::pe_bytes(PeFormat::pe32, {}), 0, IconImage::logical_size));
    EXPECT_FALSE(read_pe_icon(fixtures::sample_ico_bytes(), 0, IconImage::logical_size));
    // Two bytes: the start of a program header with nothing after it.
    const std::vector<std::uint8_t> just_mz{'M', 'Z'};
    EXPECT_FALSE(read_pe_icon(just_mz, 0, IconImage::logical_size));
}

TEST(PeReaderFiles, SelfReferencingDirectoryEndsQuietly) {
    auto bytes = fixtures::pe_bytes(PeFormat::pe32, fixtures::numbered_icon_groups(2));
    // The root's first entry (RT_ICON) now points back at the root itself.
    const std::size_t root = 0x200;
    bytes[root + 16 + 4] = 0;
    bytes[root + 16 + 5] = 0;
    bytes[root + 16 + 6] = 0;
    // The high bit marks a subdirectory and offset 0 is the root, so the walk would return to
    // where it began; the read must end with no icon.
    bytes[root + 16 + 7] = 0x80;
    EXPECT_FALSE(read_pe_icon(bytes, 0, IconImage::logical_size));
}

}  // namespace
}  // namespace tavilune
