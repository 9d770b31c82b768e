/*
 * Checks that encode_icon_cache and decode_icon_cache round-trip the cache's context text, file
 * stamps and icons. It also checks that bodies whose checksum matches but whose contents break the
 * format's rules are refused. with_header_fixed recomputes the 24-byte header after a body is
 * edited. This way a case is rejected for its contents and not for a stale checksum or length.
 */
#include "core/formats/icon_cache_file.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

namespace tavilune {
namespace {

// A square icon of one colour, used as cache content.
IconHandle solid(int side, std::uint32_t colour) {
    auto icon = std::make_shared<IconImage>(side);
    icon->fill(0, 0, side, side, colour);
    return icon;
}

// Two files, one with a filled stamp and one with an empty one. Icon 0 carries an image and
// depends on both files by index. Icon 1 has a negative icon number, no image and depends on file
// 1.
IconCacheContents sample() {
    IconCacheContents contents;
    contents.context = "side 64\ntheme Adwaita\n";
    contents.files = {{"/usr/share/icons/Adwaita/index.theme", {0100644, 2049, 77, 1234, 5, 6}},
                      {"/home/user/.icons/Adwaita", {}}};
    contents.icons = {{"/usr/share/applications/term.desktop", 0, solid(64, 0xFF102030), {0, 1}},
                      {"/opt/app.exe", -3, nullptr, {1}}};
    return contents;
}

// The body as encoded, with the header's checksum and length made to match it again.
std::string with_header_fixed(std::string bytes) {
    // The body is everything after the 24-byte header.
    const std::string_view body = std::string_view(bytes).substr(24);
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    // Bytes 12 to 15 take the CRC-32 of the body, least significant byte first.
    for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<char>(crc >> (8 * i));
    // Bytes 16 to 23 take the body length as a 64-bit little-endian number.
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<char>(std::uint64_t{body.size()} >> (8 * i));
    return bytes;
}

TEST(IconCacheFile, KeepsTheContextStampsAndIconsAsWritten) {
    const auto decoded = decode_icon_cache(encode_icon_cache(sample()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->context, sample().context);
    EXPECT_EQ(decoded->files, sample().files);
    ASSERT_EQ(decoded->icons.size(), 2u);
    EXPECT_EQ(decoded->icons[0].file, "/usr/share/applications/term.desktop");
    EXPECT_EQ(decoded->icons[0].dependencies, (std::vector<std::uint32_t>{0, 1}));
    ASSERT_TRUE(decoded->icons[0].icon);
    EXPECT_EQ(decoded->icons[0].icon->argb, sample().icons[0].icon->argb);
    EXPECT_EQ(decoded->icons[1].icon_number, -3);
    EXPECT_FALSE(decoded->icons[1].icon);
}

// Bodies whose checksum is right but whose contents are not what the program writes: a file
// from a broken or hostile writer is refused before anything is taken from it.
TEST(IconCacheFile, RefusesWellSummedBodiesOutOfBounds) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    const std::vector<Case> cases = {
        {"a dependency beyond the files",
         [] {
             IconCacheContents contents = sample();
             // Only files 0 and 1 exist, so index 2 points past the list.
             contents.icons[1].dependencies = {2};
             return encode_icon_cache(contents);
         }},
        {"an icon too large to be one",
         [] {
             IconCacheContents contents = sample();
             // A side of 1025 is refused, while the 64 of the sample is kept.
             contents.icons[0].icon = solid(1025, 0xFF000000);
             return encode_icon_cache(contents);
         }},
        {"bytes after the last icon", [] { return with_header_fixed(encode_icon_cache(sample()) + "junk"); }},
        {"a count of files larger than the body",
         [] {
             std::string bytes = encode_icon_cache(sample());
             // The file count follows the context: the header, its length and its text.
             bytes[24 + 4 + sample().context.size() + 3] = '\x7F';
             return with_header_fixed(bytes);
         }},
        {"a body cut after the files",
         [] {
             IconCacheContents contents = sample();
             contents.icons.clear();
             const std::string without_icons = encode_icon_cache(contents);
             // Without icons, dropping the last four bytes cuts into the data that follows the
             // files.
             return with_header_fixed(without_icons.substr(0, without_icons.size() - 4));
         }},
    };
    for (const Case& malformed : cases) {
        SCOPED_TRACE(malformed.what);
        EXPECT_FALSE(decode_icon_cache(malformed.bytes()));
    }
}

}  // namespace
}  // namespace tavilune
