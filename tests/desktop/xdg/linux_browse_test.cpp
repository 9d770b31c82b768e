/*
 * Checks linux_browsed_fields, which turns a chosen path into a command, a start folder and a
 * name, and chooser_start_folder, which picks the folder a file chooser opens in. For a plain file
 * the command is the path unchanged, the start folder is its parent, and the name is the file name
 * with its ending dropped. The start folder is left empty for programs in the system program
 * folders and for names with no folder. A .desktop file that can be read takes its name from Name=
 * and its start folder from Path=. The entry tests write real files into a TemporaryDirectory, so
 * reading and failing to read are both exercised.
 */
#include "desktop/xdg/linux_browse.h"

#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

// One row of the table: the path handed to linux_browsed_fields and the start_in and name it must
// give; the command is expected to equal the chosen path in every row.
struct BrowseCase {
    const char* chosen;
    const char* start_in;
    const char* name;
};

TEST(LinuxBrowsedFields, NamesByTheFileNameWithoutExtensionAndStartsInItsFolder) {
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
    // SCOPED_TRACE tags each failure with its path, so every failing row is reported rather than
    // only the first.
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        const LinuxBrowsedFields fields = linux_browsed_fields(c.chosen);
        // The command stays the chosen text unchanged, even for the relative "notepad.exe".
        EXPECT_EQ(fields.command, c.chosen);
        EXPECT_EQ(fields.start_in, c.start_in);
        EXPECT_EQ(fields.name, c.name);
    }
}

TEST(LinuxBrowsedFields, DesktopEntryIsNamedByItsNameKeyAndStartsInItsPath) {
    TemporaryDirectory folder;
    // Name[de] comes before Name and must not be taken; only the plain key counts. The spaces
    // around "=" are trimmed and \s becomes a space, giving "Firefox Web Browser". The leading #
    // line is skipped.
    const std::string entry = folder.write("apps/firefox.desktop",
                                           "# comment\n[Desktop Entry]\nType=Application\nName[de]=Feuerfuchs\n"
                                           "Name = Firefox\\sWeb Browser\nExec=firefox %u\nPath=/srv/web\n");
    // The command is the .desktop file itself, not its Exec= line "firefox %u".
    const LinuxBrowsedFields fields = linux_browsed_fields(entry);
    EXPECT_EQ(fields.command, entry);
    EXPECT_EQ(fields.start_in, "/srv/web");
    EXPECT_EQ(fields.name, "Firefox Web Browser");
}

TEST(LinuxBrowsedFields, DesktopEntryWithoutPathStartsInTheEmptyText) {
    TemporaryDirectory folder;
    const std::string entry = folder.write("apps/xterm.desktop", "[Desktop Entry]\nName=XTerm\nExec=xterm\n");
    // Unlike a plain file, a readable entry without Path= does not fall back to its folder (apps
    // here).
    EXPECT_EQ(linux_browsed_fields(entry).start_in, "");
    EXPECT_EQ(linux_browsed_fields(entry).name, "XTerm");
}

TEST(LinuxBrowsedFields, DesktopEntryNameIsMadeASingleLine) {
    TemporaryDirectory folder;
    const std::string entry =
        folder.write("multi.desktop", "[Desktop Entry]\nName=a\\sb\\nc\\\\d\\te\\rf\nExec=x\n");
    EXPECT_EQ(linux_browsed_fields(entry).name, "a b c\\d\te f");
    // An empty Name= gives an empty name, not the file-name fallback that an entry without the key
    // gets.
    EXPECT_EQ(linux_browsed_fields(folder.write("empty.desktop", "[Desktop Entry]\nName=\n")).name, "");
}

TEST(LinuxBrowsedFields, DesktopEntryWithoutNameOrUnreadableIsNamedByItsFileName) {
    TemporaryDirectory folder;
    const std::string entry = folder.write("tool.desktop", "[Desktop Entry]\nExec=tool\n");
    // The file is read but has no Name=, so the name is the file name without ".desktop", while
    // start_in still stays empty as for any read entry.
    EXPECT_EQ(linux_browsed_fields(entry).name, "tool");
    EXPECT_EQ(linux_browsed_fields(entry).start_in, "");
    // This file is never written, so reading fails and it is handled like a plain file: named
    // "gone", starting in its folder.
    const std::string gone = folder.path().string() + "/gone.desktop";
    EXPECT_EQ(linux_browsed_fields(gone).name, "gone");
    EXPECT_EQ(linux_browsed_fields(gone).start_in, folder.path().string());
}

TEST(ChooserStartFolder, IsTheCommandsFolderWhenItExistsElseTheApplications) {
    TemporaryDirectory folder;
    // The folder name holds a space to show that it is kept whole.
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
    // Row by row: a file that is missing in an existing folder still starts in that folder, and a
    // file in "/" starts in "/". The rows that fall back to /usr/share/applications are a folder
    // that does not exist, a "folder" that is really a regular file, a bare name and the empty
    // text.
    for (const auto& c : cases) EXPECT_EQ(chooser_start_folder(c.command), c.start) << c.command;
}

}  // namespace
}  // namespace tavilune
