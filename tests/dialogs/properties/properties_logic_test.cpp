/*
 * These tests check the properties dialog's logic without any window. browse_fields turns a chosen
 * file into a command, a start-in folder and a name, and chooser_start_folder picks where a file
 * chooser opens. IconPickerState tracks the icon file, the page of eight icons shown in a strip,
 * and the cell a pointer press selects. The desktop-entry and chooser tests write real files
 * through TemporaryDirectory, so file reading and folder checks run against the file system. The
 * icon tests make the calls a dialog would make: file_clicked, then paging and presses, then
 * reading choice().
 */
#include "dialogs/properties/browse_fields.h"
#include "dialogs/properties/icon_picker_state.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// One table row: the chosen path, and the start folder and name expected for it. The command is
// expected to equal the chosen path in every row.
struct BrowseCase {
    const char* chosen;
    const char* start_in;
    const char* name;
};

TEST(BrowseFields, NamesByTheFileNameWithoutExtensionAndStartsInItsFolder) {
    const BrowseCase cases[] = {
        {"/usr/X/NOTEPAD.EXE", "/usr/X", "NOTEPAD"},
        {"/docs/README.HTML", "/docs", "README"},
        {"/home/ann/Apps/Tool Box.sh", "/home/ann/Apps", "Tool Box"},
        {"/opt/app/AppRun", "/opt/app", "AppRun"},
        {"/opt/Foo.AppImage", "/opt", "Foo"},
        {"/x/ab", "/x", "ab"},
        {"/home/ann/.hidden", "/home/ann", ".hidden"},
        // A file in "/" starts in "/", not in whatever is current at the launch.
        {"/AUTOEXEC.BAT", "/", "AUTOEXEC"},
        {"/vi", "/", "vi"},
        // Programs installed in a system folder start where the bar is.
        {"/usr/bin/firefox", "", "firefox"},
        {"/usr/bin/vi", "", "vi"},
        {"/usr/bin/python3.11", "", "python3.11"},
        {"/bin/sh", "", "sh"},
        {"/usr/sbin/gparted", "", "gparted"},
        {"/sbin/fdisk", "", "fdisk"},
        {"/usr/local/bin/run.sh", "", "run"},
        {"/usr/games/sol", "", "sol"},
        // Only those folders themselves: below or beside them a file starts in its folder.
        {"/usr/bin/tools/x.sh", "/usr/bin/tools", "x"},
        {"/usr/binaries/x", "/usr/binaries", "x"},
        // Characters, not bytes: the name keeps whole UTF-8 sequences.
        {"/home/jörg/Bücher.pdf", "/home/jörg", "Bücher"},
        {"/ü/日本語のメモ.txt", "/ü", "日本語のメモ"},
        // A name without a folder has none to start in.
        {"notepad.exe", "", "notepad"},
    };
    for (const BrowseCase& c : cases) {
        // SCOPED_TRACE labels a failure with its path, since all rows share one loop body.
        SCOPED_TRACE(c.chosen);
        const BrowseFields fields = browse_fields(c.chosen);
        EXPECT_EQ(fields.command, c.chosen);
        EXPECT_EQ(fields.start_in, c.start_in);
        EXPECT_EQ(fields.name, c.name);
    }
}

TEST(BrowseFields, DesktopEntryIsNamedByItsNameKeyAndStartsInItsPath) {
    TemporaryDirectory folder;
    // Name[de] must not be taken for Name. Spaces around '=' are allowed, "\s" becomes a space,
    // and the comment, Type and Exec lines do not affect the fields.
    const std::string entry = folder.write("apps/firefox.desktop",
                                           "# comment\n[Desktop Entry]\nType=Application\nName[de]=Feuerfuchs\n"
                                           "Name = Firefox\\sWeb Browser\nExec=firefox %u\nPath=/srv/web\n");
    const BrowseFields fields = browse_fields(entry);
    EXPECT_EQ(fields.command, entry);
    EXPECT_EQ(fields.start_in, "/srv/web");
    EXPECT_EQ(fields.name, "Firefox Web Browser");
}

TEST(BrowseFields, DesktopEntryWithoutPathStartsInTheEmptyText) {
    TemporaryDirectory folder;
    const std::string entry = folder.write("apps/xterm.desktop", "[Desktop Entry]\nName=XTerm\nExec=xterm\n");
    EXPECT_EQ(browse_fields(entry).start_in, "");
    EXPECT_EQ(browse_fields(entry).name, "XTerm");
}

TEST(BrowseFields, DesktopEntryNameIsMadeASingleLine) {
    TemporaryDirectory folder;
    const std::string entry =
        folder.write("multi.desktop", "[Desktop Entry]\nName=a\\sb\\nc\\\\d\\te\\rf\nExec=x\n");
    // Worked: "a\sb\nc\\d\te\rf" gives "a b c\d<tab>e f". "\s", "\n" and "\r" each become a space,
    // so the name stays on one line, "\\" becomes one backslash, and "\t" stays a tab.
    EXPECT_EQ(browse_fields(entry).name, "a b c\\d\te f");
    EXPECT_EQ(browse_fields(folder.write("empty.desktop", "[Desktop Entry]\nName=\n")).name, "");
}

TEST(BrowseFields, DesktopEntryWithoutNameOrUnreadableIsNamedByItsFileName) {
    TemporaryDirectory folder;
    const std::string entry = folder.write("tool.desktop", "[Desktop Entry]\nExec=tool\n");
    EXPECT_EQ(browse_fields(entry).name, "tool");
    EXPECT_EQ(browse_fields(entry).start_in, "");
    // gone.desktop is never written. When an entry cannot be read, the name is its stem, "gone",
    // and it starts in its folder. A readable entry without Path starts in "", as tool.desktop
    // above does.
    const std::string gone = folder.path().string() + "/gone.desktop";
    EXPECT_EQ(browse_fields(gone).name, "gone");
    EXPECT_EQ(browse_fields(gone).start_in, folder.path().string());
}

TEST(ChooserStartFolder, IsTheCommandsFolderWhenItExistsElseTheApplications) {
    TemporaryDirectory folder;
    const std::string tools = folder.make_folder("my tools");
    const struct {
        std::string command;
        std::string start;
    } cases[] = {
        {tools + "/run.sh", tools},
        {tools + "/missing", tools},
        {"/run.sh", "/"},
        {folder.path().string() + "/gone/run.sh", "/usr/share/applications"},
        {folder.write("file/x") + "/y", "/usr/share/applications"},
        {"firefox", "/usr/share/applications"},
        {"", "/usr/share/applications"},
    };
    for (const auto& c : cases) EXPECT_EQ(chooser_start_folder(c.command), c.start) << c.command;
}

TEST(IconPickerState, OpensWithNoFileAndNothingToChoose) {
    IconPickerState state;
    EXPECT_EQ(state.first_icon(), 0);
    EXPECT_EQ(state.icon_source(), "");
    EXPECT_EQ(state.choice(), std::nullopt);
    // Without a file, a press selects nothing.
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 10), std::nullopt);
}

TEST(IconPickerState, PressesSelectTheCellUnderThePointer) {
    struct Case {
        int x;
        int cell;
    };
    // Cells are 40 pixels wide: x 39 is cell 0, x 40 is cell 1 and x 280 is cell 7. Presses at 320
    // or beyond are clamped to cell 7. After one next_page the first icon is 8, so icon_number is
    // 8 plus the cell.
    const Case cases[] = {{0, 0}, {39, 0}, {40, 1}, {279, 6}, {280, 7}, {319, 7}, {320, 7}, {322, 7}, {400, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        IconPickerState state;
        state.file_clicked("/icons", "set.dll");
        ASSERT_TRUE(state.next_page());
        EXPECT_EQ(state.strip_pressed(PointerButton::left, c.x), c.cell);
        ASSERT_TRUE(state.choice().has_value());
        EXPECT_EQ(state.choice()->file, "/icons/set.dll");
        EXPECT_EQ(state.choice()->icon_number, 8 + c.cell);
    }
}

TEST(IconPickerState, OnlyTheLeftButtonOnAFileSelects) {
    IconPickerState state;
    state.file_clicked("/icons", "set.dll");
    // Pressing with a button other than the left one returns nullopt and leaves no choice.
    EXPECT_EQ(state.strip_pressed(PointerButton::other, 50), std::nullopt);
    EXPECT_EQ(state.choice(), std::nullopt);
    ASSERT_EQ(state.strip_pressed(PointerButton::left, 50), 1);
    // A later press of another button leaves the selection alone.
    EXPECT_EQ(state.strip_pressed(PointerButton::other, 300), std::nullopt);
    EXPECT_EQ(state.selected_cell(), 1);
}

// next_page, previous_page, file_clicked and source_dropped each clear the selection.
// source_dropped also clears the file and returns to icon 0.
TEST(IconPickerState, EveryChangeDropsTheSelection) {
    IconPickerState state;
    state.file_clicked("/icons", "set.dll");
    state.strip_pressed(PointerButton::left, 0);
    ASSERT_TRUE(state.next_page());
    EXPECT_EQ(state.choice(), std::nullopt);

    state.strip_pressed(PointerButton::left, 0);
    ASSERT_TRUE(state.previous_page());
    EXPECT_EQ(state.choice(), std::nullopt);

    state.strip_pressed(PointerButton::left, 0);
    state.file_clicked("/icons", "other.ico");
    EXPECT_EQ(state.choice(), std::nullopt);
    EXPECT_EQ(state.icon_source(), "/icons/other.ico");

    ASSERT_TRUE(state.next_page());
    state.strip_pressed(PointerButton::left, 0);
    state.source_dropped();
    EXPECT_EQ(state.choice(), std::nullopt);
    EXPECT_EQ(state.icon_source(), "");
    EXPECT_EQ(state.first_icon(), 0);
}

TEST(IconPickerState, PreviousPageOnTheFirstPageChangesNothing) {
    IconPickerState state;
    state.file_clicked("/icons", "set.dll");
    state.strip_pressed(PointerButton::left, 120);
    // previous_page returns false on the first page and keeps cell 3, selected by the press at x
    // 120 (120 / 40 = 3).
    EXPECT_FALSE(state.previous_page());
    EXPECT_EQ(state.first_icon(), 0);
    EXPECT_EQ(state.selected_cell(), 3);
}

TEST(IconPickerState, PagingStopsAtThePageHoldingIcon32767) {
    IconPickerState state;
    state.file_clicked("/icons", "set.dll");
    int pages = 0;
    while (state.next_page()) ++pages;
    // Worked: 4095 pages of 8 reach first icon 32760 (4095 × 8), the page holding 32767, which is
    // 32760 + 7. The next next_page returns false and keeps the selection.
    EXPECT_EQ(pages, 4095);
    EXPECT_EQ(state.first_icon(), 32760);
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 300), 7);
    EXPECT_EQ(state.choice()->icon_number, 32767);
    EXPECT_FALSE(state.next_page());
    EXPECT_EQ(state.selected_cell(), 7);

    EXPECT_TRUE(state.previous_page());
    EXPECT_EQ(state.first_icon(), 32752);
}

TEST(IconPickerState, PagesAlsoWithoutAFile) {
    IconPickerState state;
    // Paging works without a file, but a press still returns nullopt there.
    EXPECT_TRUE(state.next_page());
    EXPECT_EQ(state.first_icon(), 8);
    EXPECT_EQ(state.strip_pressed(PointerButton::left, 10), std::nullopt);
}

TEST(JoinedPath, PutsExactlyOneSeparatorBetween) {
    // A "/" is added only when the folder does not already end with one, so "/" and
    // "/media/stick/" get no second separator.
    EXPECT_EQ(joined_path("/", "a.ico"), "/a.ico");
    EXPECT_EQ(joined_path("/usr/share", "a.ico"), "/usr/share/a.ico");
    EXPECT_EQ(joined_path("/media/stick/", "a.ico"), "/media/stick/a.ico");
}

}  // namespace
}  // namespace tavilune
