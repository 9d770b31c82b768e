/*
 * Checks WindowsIconExtractor, which is made with a device icon side: which names it takes as icon
 * sources and which icon it gives for each file and icon number. Fixture files are written into a
 * temporary folder: icon files with one or two sizes, programs with a set number of icon groups
 * and a bitmap, plus documents and folders. A OneFileKept scope keeps one read of a file, and the
 * file is read again once the scope ends.
 */
#include "os/win32/windows_icon_extractor.h"

#include "support/icon_fixtures/icon_fixtures.h"
#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;
using testing::utf8_path;
namespace fx = fixtures;

class WindowsIconExtractorTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    // The UTF-8 path of a name inside the temporary folder.
    std::string file(const std::string& name) const { return utf8_path(dir.path() / name); }
};

TEST_F(WindowsIconExtractorTest, IconContainersByTheirNameAndWhateverExistsNameAnIconSource) {
    WindowsIconExtractor icons(32);
    fx::write_file(file("notes.txt"), std::string("text"));
    const struct {
        std::string file;
        bool names_a_source;
    } cases[] = {
        {"C:\\Programs\\missing.EXE", true}, {"missing.dll", true},  {"icons.ico", true},
        {"library.icl", true},               {"picture.bmp", true},  {file("notes.txt"), true},
        {utf8_path(dir.path()), true},       {"missing.txt", false}, {"program.exe /s", false},
        {"", false},
    };
    // Container extensions such as .exe, .dll, .ico, .icl and .bmp name a source even when the
    // file is missing, in any case; so does an existing file or folder of any kind. A missing text
    // file, a name followed by arguments and the empty string do not.
    for (const auto& c : cases) EXPECT_EQ(icons.names_icon_source(c.file), c.names_a_source) << c.file;
}

// Icons come at the size asked for: each of the file's icons by its number, picked from
// the sizes it holds; a number beyond the last gives none.
TEST_F(WindowsIconExtractorTest, IconFilesAndProgramsGiveTheirIconsByNumberAtTheDeviceSize) {
    // One icon that holds a 32 and a 48 pixel image of different colours, so the colour shows
    // which size was picked.
    fx::write_file(file("two sizes.ico"), fx::ico_bytes({fx::ImageSpec{32, 32, 32, 0xFF00FF00},
                                                         fx::ImageSpec{48, 48, 32, 0xFF0000FF}}));
    // A program file holding three icon groups, numbered 0 to 2.
    fx::write_pe_with_icon_groups(file("three.dll"), 3, fx::PeFormat::pe32_plus);
    for (const int side : {32, 48}) {
        WindowsIconExtractor icons(side);
        const IconHandle icon = icons.extract(file("two sizes.ico"), 0);
        ASSERT_TRUE(icon) << side;
        EXPECT_EQ(icon->side, side);
        // At side 32 the green image is expected, at side 48 the blue one.
        const fx::ImageSpec chosen{side, side, 32, side == 32 ? 0xFF00FF00u : 0xFF0000FFu};
        // The two corners and one inner point are sampled.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{side - 1, side - 1}, std::pair{side / 2, side / 3}})
            EXPECT_EQ(icon->pixel(x, y), fx::expected_pixel(chosen, x, y)) << side << " at " << x << "," << y;
    }
    WindowsIconExtractor icons(32);
    for (int number = 0; number < 3; ++number) {
        const IconHandle icon = icons.extract(file("three.dll"), number);
        ASSERT_TRUE(icon) << number;
        EXPECT_EQ(icon->pixel(16, 16), fx::icon_colour(number)) << number;
    }
    // Three groups end at number 2, so number 3 gives nothing.
    EXPECT_FALSE(icons.extract(file("three.dll"), 3));
    // Both sizes belong to the single icon 0, so number 1 gives nothing.
    EXPECT_FALSE(icons.extract(file("two sizes.ico"), 1));
}

// A page of icons reads its file once; each file asked for still gives its own icons, and
// once the page is done a file is read afresh.
TEST_F(WindowsIconExtractorTest, WhileAFileIsKeptEveryFileStillGivesItsOwnIcons) {
    fx::write_pe_with_icon_groups(file("three.dll"), 3, fx::PeFormat::pe32_plus);
    fx::write_file(file("green.ico"), fx::ico_bytes({fx::ImageSpec{32, 32, 32, 0xFF00FF00}}));
    WindowsIconExtractor icons(32);
    {
        // While this object lives, the extractor keeps one file that it has read.
        const WindowsIconExtractor::OneFileKept page(icons);
        for (const int number : {0, 1, 2}) {
            const IconHandle icon = icons.extract(file("three.dll"), number);
            ASSERT_TRUE(icon) << number;
            EXPECT_EQ(icon->pixel(16, 16), fx::icon_colour(number)) << number;
        }
        // A different file in the middle of the page still gives its own icon, not one from the
        // kept file.
        const IconHandle green = icons.extract(file("green.ico"), 0);
        ASSERT_TRUE(green);
        EXPECT_EQ(green->pixel(16, 16), 0xFF00FF00u);
        // Going back to the first file still gives its icon 1.
        const IconHandle again = icons.extract(file("three.dll"), 1);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->pixel(16, 16), fx::icon_colour(1));
        EXPECT_FALSE(icons.extract(file("three.dll"), 3));
    }
    // The program file is rewritten with two groups only after the page has ended.
    fx::write_pe_with_icon_groups(file("three.dll"), 2, fx::PeFormat::pe32_plus);
    // Icon 2 would still be found if the old three-group read were kept.
    EXPECT_FALSE(icons.extract(file("three.dll"), 2)) << "the file kept for the page is read afresh after it";
}

TEST_F(WindowsIconExtractorTest, ABitmapIsItsOwnIcon) {
    // A 24-bit bitmap with no icon structure of its own.
    fx::write_file(file("picture.bmp"), fx::bmp_bytes(32, 32, 24, 0xFF336699));
    WindowsIconExtractor icons(32);
    const IconHandle icon = icons.extract(file("picture.bmp"), 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixel(31, 31), fx::expected_bmp_pixel(32, 32, 0xFF336699, 31, 31));
    // A bitmap is one icon, so only number 0 gives one.
    EXPECT_FALSE(icons.extract(file("picture.bmp"), 1));
}

TEST_F(WindowsIconExtractorTest, NothingGivesNoIcon) {
    // A file with an icon name whose content cannot be read as icons.
    fx::write_file(file("broken.ico"), std::string("\0\0\1\0garbage", 11));
    WindowsIconExtractor icons(32);
    // The empty name, a missing icon file, the unreadable one and a missing text file all give no
    // icon.
    for (const std::string& nothing : {std::string(), file("missing.ico"), file("broken.ico"), file("missing.txt")})
        EXPECT_FALSE(icons.extract(nothing, 0)) << nothing;
}

// Documents and folders show the icon of their kind, as the shell shows them.
TEST_F(WindowsIconExtractorTest, DocumentsAndFoldersGiveTheIconOfTheirKind) {
    fx::write_file(file("notes.txt"), std::string("text"));
    // At side 48 the shell icon for a document or a folder comes at that side, and each has only
    // number 0.
    WindowsIconExtractor icons(48);
    for (const std::string& item : {file("notes.txt"), utf8_path(dir.path())}) {
        const IconHandle icon = icons.extract(item, 0);
        ASSERT_TRUE(icon) << item;
        EXPECT_EQ(icon->side, 48);
        EXPECT_FALSE(icons.extract(item, 1)) << item;
    }
}

// A bare name is found where the system finds programs, as the fallback "winver.exe" is.
TEST_F(WindowsIconExtractorTest, ABareNameIsFoundWhereTheSystemFindsPrograms) {
    WindowsIconExtractor icons(32);
    // The bare name has no folder and is found on the system's search path, in either case.
    EXPECT_TRUE(icons.extract("notepad.exe", 0));
    EXPECT_TRUE(icons.extract("NOTEPAD.EXE", 0));
}

}  // namespace
}  // namespace tavilune
