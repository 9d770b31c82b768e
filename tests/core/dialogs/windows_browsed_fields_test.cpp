/*
 * Checks how windows_browsed_fields splits a browsed path into a command, a start-in folder and a
 * name, and how slot_of_browsed_fields turns those fields into a Slot. The cases show the steps
 * running in order: the command is always the lowered path. The start-in folder is the lowered
 * path up to its last backslash. The name is the title in its original case with its last four
 * characters cut. Once a step fails, every later field stays empty.
 */
#include "core/dialogs/windows_browsed_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tavilune {

namespace {

// One path and the fields it should give; `what` names the case in test output, and an absent
// optional means that step produced nothing.
struct BrowseCase {
    const char* what;
    std::string path;
    std::string lowered_path;
    std::string command;
    std::optional<std::string> start_in;
    std::optional<std::string> name;
};

// Lets the test framework label each case by its `what` text rather than by printing the raw
// strings.
void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.what; }

class BrowsedFieldsTest : public testing::TestWithParam<BrowseCase> {};

TEST_P(BrowsedFieldsTest, WritesEachFieldUntilAStepFails) {
    const BrowseCase& c = GetParam();
    // Both spellings of the path go in: the cases take the command and start-in folder from the
    // lowered one and the name from the original, as "NOTEPAD" beside "c:\windows" shows.
    const BrowsedFields fields = windows_browsed_fields(c.path, c.lowered_path);
    EXPECT_EQ(fields.command, c.command);
    EXPECT_EQ(fields.start_in, c.start_in);
    EXPECT_EQ(fields.name, c.name);
}

// The last case has a title of three characters that take more than four bytes, so its name is
// absent even though its byte count is over four.
INSTANTIATE_TEST_SUITE_P(
    Paths, BrowsedFieldsTest,
    testing::Values(
        BrowseCase{"a program in a folder", R"(C:\WINDOWS\NOTEPAD.EXE)", R"(c:\windows\notepad.exe)",
                   R"(c:\windows\notepad.exe)", R"(c:\windows)", "NOTEPAD"},
        BrowseCase{"the root of a drive keeps no separator", R"(C:\AUTOEXEC.BAT)", R"(c:\autoexec.bat)",
                   R"(c:\autoexec.bat)", "c:", "AUTOEXEC"},
        BrowseCase{"the last four characters go, whatever the extension", R"(D:\DOCS\README.HTML)",
                   R"(d:\docs\readme.html)", R"(d:\docs\readme.html)", R"(d:\docs)", "README."},
        BrowseCase{"a title of exactly four characters leaves an empty name", R"(D:\X\ABCD)", R"(d:\x\abcd)",
                   R"(d:\x\abcd)", R"(d:\x)", ""},
        BrowseCase{"a title shorter than four characters has no name", R"(D:\X\AB)", R"(d:\x\ab)", R"(d:\x\ab)",
                   R"(d:\x)", std::nullopt},
        BrowseCase{"a path without a separator fails before the start-in folder", "AB.EXE", "ab.exe", "ab.exe",
                   std::nullopt, std::nullopt},
        BrowseCase{"the empty path", "", "", "", std::nullopt, std::nullopt},
        BrowseCase{"a network share", R"(\\SERVER\Share\Tool.exe)", R"(\\server\share\tool.exe)",
                   R"(\\server\share\tool.exe)", R"(\\server\share)", "Tool"},
        // "Ä" and "é" are two bytes each, "€" three: the counts are of characters.
        BrowseCase{"characters, not bytes", "C:\\\xC3\x84RGER\\Caf\xC3\xA9\xE2\x82\xAC.txt",
                   "c:\\\xC3\xA4rger\\caf\xC3\xA9\xE2\x82\xAC.txt", "c:\\\xC3\xA4rger\\caf\xC3\xA9\xE2\x82\xAC.txt",
                   "c:\\\xC3\xA4rger", "Caf\xC3\xA9\xE2\x82\xAC"},
        BrowseCase{"a title of three characters beyond the first byte", "C:\\\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                   "c:\\\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "c:\\\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "c:",
                   std::nullopt}));

// A dropped file sets only command, start-in folder and name; the argument and icon file stay
// empty and the icon number stays zero.
TEST(SlotOfBrowsedFields, ADroppedFileFillsWhatBrowseGivesAndNothingElse) {
    const Slot full = slot_of_browsed_fields({R"(c:\tools\edit.exe)", R"(c:\tools)", "EDIT"});
    EXPECT_EQ(full.command, R"(c:\tools\edit.exe)");
    EXPECT_EQ(full.start_in, R"(c:\tools)");
    EXPECT_EQ(full.name, "EDIT");
    EXPECT_EQ(full.argument, "");
    EXPECT_EQ(full.icon_file, "");
    EXPECT_EQ(full.icon_number, 0);

    // An absent name, as for a title shorter than four characters, becomes an empty string in the
    // Slot.
    const Slot short_title = slot_of_browsed_fields({R"(d:\x\ab)", R"(d:\x)", std::nullopt});
    EXPECT_EQ(short_title.start_in, R"(d:\x)");
    EXPECT_EQ(short_title.name, "");
}

}  // namespace

}  // namespace tavilune
