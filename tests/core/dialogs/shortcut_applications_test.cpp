/*
 * Tests the helpers that move between shortcuts and slots. offers_shortcut_target decides from a
 * target's file name whether to offer it. slot_of_shortcut and shortcut_of_slot copy fields
 * between ShortcutFields and Slot. shortcut_file_name builds a .lnk file name from a slot name,
 * with a fallback name.
 */
#include "core/dialogs/shortcut_applications.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

// Names of the form unins followed by digits, uninst, or starting Uninstall are refused in any
// case, as are help, text, PDF, URL and HTML documents. Names that merely resemble these, such as
// Uninspired, unins with no digits, unins12a, or .txt.exe, are still offered. A path with no file
// name is not, and neither is the empty path.
TEST(ShortcutApplications, ProgramsAreOfferedUninstallersAndDocumentsAreNot) {
    const struct {
        const char* target;
        bool offered;
    } cases[] = {
        {"C:\\Program Files\\Editor\\editor.exe", true},
        {"C:\\Windows\\notepad.exe", true},
        {"C:\\Tools\\run.bat", true},
        {"C:\\Games\\Uninspired.exe", true},
        {"C:\\Tools\\unins.exe", true},
        {"C:\\Tools\\unins12a.exe", true},
        {"C:\\Tools\\readme.txt.exe", true},
        {"Z:/tmp/tool", true},
        {"C:\\Program Files\\Editor\\unins000.exe", false},
        {"C:\\Program Files\\Editor\\UNINS001.EXE", false},
        {"C:\\Program Files\\Editor\\uninst.exe", false},
        {"C:\\Program Files\\Editor\\Uninstall.exe", false},
        {"C:\\Program Files\\Editor\\Uninstall Editor.exe", false},
        {"C:\\Program Files\\Editor\\uninstaller.msi", false},
        {"C:\\Program Files\\Editor\\editor.chm", false},
        {"C:\\Program Files\\Editor\\EDITOR.HLP", false},
        {"C:\\Program Files\\Editor\\Readme.txt", false},
        {"C:\\Program Files\\Editor\\manual.pdf", false},
        {"C:\\Program Files\\Editor\\Home page.url", false},
        {"C:\\Program Files\\Editor\\help.htm", false},
        {"C:\\Program Files\\Editor\\help.HTML", false},
        {"", false},
        {"C:\\Program Files\\Editor\\", false},
    };
    for (const auto& c : cases) EXPECT_EQ(offers_shortcut_target(c.target), c.offered) << c.target;
}

TEST(ShortcutApplications, AShortcutsSlotRunsWhatItRunsWithItsIcon) {
    // ShortcutFields order: target, arguments, working folder, icon file, icon number.
    const Slot slot = slot_of_shortcut("Editor", {R"(C:\Tools\edit.exe)", "--new", R"(C:\Work)", R"(C:\Tools\icons.dll)", 3});
    EXPECT_EQ(slot.name, "Editor");
    EXPECT_EQ(slot.command, R"(C:\Tools\edit.exe)");
    EXPECT_EQ(slot.argument, "--new");
    EXPECT_EQ(slot.start_in, R"(C:\Work)");
    EXPECT_EQ(slot.icon_file, R"(C:\Tools\icons.dll)");
    EXPECT_EQ(slot.icon_number, 3);
    // 40000 does not fit a slot's icon number and becomes 0.
    EXPECT_EQ(slot_of_shortcut("Big", {"a.exe", "", "", "icons.dll", 40000}).icon_number, 0);
}

TEST(ShortcutApplications, ACarriedButtonsShortcutRunsWhatTheButtonRuns) {
    Slot slot;
    slot.command = R"(C:\Tools\edit.exe)";
    slot.argument = "--new";
    slot.start_in = R"(C:\Work)";
    slot.icon_file = R"(C:\Tools\icons.dll)";
    slot.icon_number = 3;
    // The slot's fields map back in the same order slot_of_shortcut reads them, so a round trip
    // keeps the command.
    EXPECT_EQ(shortcut_of_slot(slot),
              (ShortcutFields{R"(C:\Tools\edit.exe)", "--new", R"(C:\Work)", R"(C:\Tools\icons.dll)", 3}));
    EXPECT_EQ(slot_of_shortcut("Editor", shortcut_of_slot(slot)).command, slot.command);
}

TEST(ShortcutApplications, AShortcutsFileNameHoldsOnlyWhatWindowsAllows) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Editor", "Editor.lnk"},
        {R"(a\b/c:d*e?f"g<h>i|j)", "a_b_c_d_e_f_g_h_i_j.lnk"},
        {"tabs\tand\nlines", "tabs_and_lines.lnk"},
        {"trailing dots... ", "trailing dots.lnk"},
        {"", "Tavilune.lnk"},
        {"???", "Tavilune.lnk"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9.lnk"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortcut_file_name(c.name, "Tavilune"), c.file) << c.name;
}

}  // namespace
}  // namespace tavilune
