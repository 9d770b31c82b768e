#include "core/formats/ico_reader.h"
#include "core/icons/program_icon.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace tavilune {
namespace {

// The Windows program's icon file, kept in the sources, shows the core's picture at every
// size it holds. After a change of the picture: build/resources/write_program_icon
// resources/windows/tavilune.ico.
TEST(ProgramIconFileTest, TheWindowsIconFileShowsTheProgramIconAtEverySize) {
    const std::string file = testing::read_bytes(TAVILUNE_PROGRAM_ICON_FILE);
    ASSERT_FALSE(file.empty()) << TAVILUNE_PROGRAM_ICON_FILE;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    for (const int side : {16, 20, 24, 32, 40, 48, 64, 256}) {
        const IconHandle read = read_ico_icon(bytes, 0, side);
        ASSERT_TRUE(read) << side;
        ASSERT_EQ(read->side, side);
        EXPECT_EQ(read->argb, program_icon(side).argb) << "the icon file's " << side << "-pixel image";
    }
}

}  // namespace
}  // namespace tavilune
