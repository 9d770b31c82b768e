/*
 * Tests windows_file_kind, which tells a file's kind from its first bytes, and
 * read_windows_file_icon, which reads an icon by number and side with the reader for the kind it
 * is given.
 */
#include "core/formats/windows_file_icon.h"

#include "support/icon_fixtures/icon_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune {
namespace {

namespace fx = fixtures;

TEST(WindowsFileIconTest, TheFirstBytesTellTheKind) {
    fx::Bytes old_program{'M', 'Z'};
    // 0x80 bytes, so the header offset at 0x3C and the signature at 0x40 both lie inside.
    old_program.resize(0x80, 0);
    // The little-endian offset at 0x3C points to 0x40, where the 'NE' signature sits.
    old_program[0x3C] = 0x40;
    old_program[0x40] = 'N';
    old_program[0x41] = 'E';
    const struct {
        const char* what;
        fx::Bytes bytes;
        WindowsFileKind kind;
    } cases[] = {
        {"icon", fx::sample_ico_bytes(), WindowsFileKind::icon},
        {"cursor", fx::ico_bytes({fx::ImageSpec{}}, fx::IcoKind::cursor), WindowsFileKind::icon},
        {"PE program", fx::pe_bytes(fx::PeFormat::pe32_plus, fx::numbered_icon_groups(1)), WindowsFileKind::program},
        {"PE program, first bytes only", fx::Bytes{'M', 'Z', 0x90, 0}, WindowsFileKind::old_program},
        {"NE program", old_program, WindowsFileKind::old_program},
        {"bitmap", fx::bmp_bytes(4, 4, 24, 0xFF00FF00), WindowsFileKind::bitmap},
        {"text", fx::Bytes{'t', 'e', 'x', 't'}, WindowsFileKind::none},
        {"too short", fx::Bytes{'M', 'Z', 0}, WindowsFileKind::none},
        {"empty", fx::Bytes{}, WindowsFileKind::none},
    };
    // A cursor counts as an icon, and bytes that start with MZ but hold no further header count as
    // an old program; three bytes are too few to be anything.
    for (const auto& c : cases) EXPECT_EQ(windows_file_kind(c.bytes), c.kind) << c.what;
}

TEST(WindowsFileIconTest, EachKindIsReadByItsReaderAndTheOthersGiveNoIcon) {
    const fx::Bytes program = fx::pe_bytes(fx::PeFormat::pe32, fx::numbered_icon_groups(2));
    // Icon number 1 is the second of the two groups; its centre pixel carries the fixture's colour
    // for that number.
    const IconHandle second = read_windows_file_icon(program, WindowsFileKind::program, 1, 32);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pixel(16, 16), fx::icon_colour(1));
    EXPECT_TRUE(read_windows_file_icon(fx::sample_ico_bytes(), WindowsFileKind::icon, 0, 48));
    EXPECT_TRUE(read_windows_file_icon(fx::bmp_bytes(8, 8, 24, 0xFF0000FF), WindowsFileKind::bitmap, 0, 32));
    // The same program bytes give no icon when called an old program or no kind: the kind passed,
    // not the bytes, chooses the reader.
    EXPECT_FALSE(read_windows_file_icon(program, WindowsFileKind::old_program, 0, 32));
    EXPECT_FALSE(read_windows_file_icon(program, WindowsFileKind::none, 0, 32));
}

}  // namespace
}  // namespace tavilune
