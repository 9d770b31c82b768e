/*
 * Tests load_settings, save_settings and apply_defaults against a real settings file,
 * Tavilune.ini, and its backup Tavilune.bak in the directory held by state.app_dir. The
 * SettingsDirectory fixture supplies the state and the paths, and settings_text with the fixture
 * helpers builds, splits and joins the 67 CRLF lines of a file. A load either fills the state from
 * the file or falls back to defaults, and the tests check which slot fields each outcome keeps.
 * Saves are checked for exact bytes, for the backup of the previous file, and for pipes, symbolic
 * links and another current directory.
 */
#include "platform/files/settings_file.h"

#include "model/settings_text.h"
#include "support/settings_fixture.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

using testing::default_file_bytes;
using testing::filled_state;
using testing::join_lines;
using testing::moved_position;
using testing::read_bytes;
using testing::split_lines;
using testing::TemporaryDirectory;
using testing::write_bytes;

// Joins the gtest fixture with SettingsDirectory, which provides the state under test and the
// settings and backup paths.
class SettingsFile : public ::testing::Test, public testing::SettingsDirectory {
protected:
    // A program that has just started, with the same directory.
    AppState fresh_state() const {
        // Only app_dir is carried over; every other field starts as a default-constructed
        // AppState.
        AppState fresh;
        fresh.app_dir = state.app_dir;
        return fresh;
    }
};

// Checks the default position and layout and that every slot has no command, icon file or icon
// handle; other slot fields go unchecked because a failed load may keep them.
void expect_defaults(const LoadedSettings& loaded, const AppState& state) {
    EXPECT_EQ(loaded.source, SettingsSource::defaults);
    EXPECT_FLOAT_EQ(loaded.position.bar_left, 135);
    EXPECT_FLOAT_EQ(loaded.position.bar_top, 2400);
    EXPECT_EQ(state.layout.button_size, 53);
    EXPECT_EQ(state.layout.button_spacing, 6);
    EXPECT_EQ(state.layout.vertical_border, 12);
    EXPECT_EQ(state.layout.horizontal_border, 18);
    EXPECT_EQ(state.layout.bar_color_text, "&H8000000F");
    for (const Slot& slot : state.slot_table) {
        EXPECT_TRUE(slot.command.empty());
        EXPECT_TRUE(slot.icon_file.empty());
        EXPECT_FALSE(slot.icon_handle);
    }
}

TEST_F(SettingsFile, NoFileGivesDefaults) {
    // The name is preset to show that a missing file clears commands but keeps names.
    state.slot_table[0].command = "/bin/true";
    state.slot_table[0].name = "kept";
    const LoadedSettings loaded = load_settings(state);
    expect_defaults(loaded, state);
    EXPECT_EQ(state.slot_table[0].name, "kept");
    // Loading alone must not create any file.
    EXPECT_TRUE(files_in_dir().empty());
}

// Opening a pipe for reading waits for a writer; start-up must not.
TEST_F(SettingsFile, SettingsFileThatIsAPipeGivesDefaultsAndIsReplacedAtTheSave) {
    // mkfifo puts a named pipe where the settings file belongs; the load must return defaults, and
    // the save that follows must replace the pipe with a regular file whose first line is slot 0's
    // command.
    ASSERT_EQ(::mkfifo(settings_path().c_str(), 0600), 0);
    expect_defaults(load_settings(state), state);
    state.slot_table[0].command = "/bin/true";
    save_settings(state, BarPosition{});
    EXPECT_TRUE(std::filesystem::is_regular_file(settings_path()));
    EXPECT_EQ(split_lines(read_bytes(settings_path())).at(0), "/bin/true");
}

// With no earlier file, saving defaults writes exactly default_file_bytes and makes no backup.
TEST_F(SettingsFile, DefaultFileIsExactly67CrLfLines) {
    save_settings(state, BarPosition{});
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.ini"}));  // no backup without an old file
}

// Saves a filled state, loads it into a fresh one and compares the first ten slots field by field,
// then the layout.
TEST_F(SettingsFile, RoundTrip) {
    AppState written = filled_state();
    written.app_dir = state.app_dir;
    save_settings(written, moved_position);

    AppState read = fresh_state();
    // Slot 42 is set before loading to show that a successful load empties the command and icon
    // file of rows the file does not hold.
    read.slot_table[42].command = "/usr/bin/set-during-last-run";
    read.slot_table[42].icon_file = "/tmp/x.ico";
    const LoadedSettings loaded = load_settings(read);
    ASSERT_EQ(loaded.source, SettingsSource::file);
    EXPECT_FLOAT_EQ(loaded.position.bar_left, moved_position.bar_left);
    EXPECT_FLOAT_EQ(loaded.position.bar_top, moved_position.bar_top);
    for (int k = 0; k < 10; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(read.slot_table[i].command, written.slot_table[i].command);
        EXPECT_EQ(read.slot_table[i].name, written.slot_table[i].name);
        EXPECT_EQ(read.slot_table[i].icon_file, written.slot_table[i].icon_file);
        EXPECT_EQ(read.slot_table[i].icon_number, written.slot_table[i].icon_number);
        EXPECT_EQ(read.slot_table[i].start_in, written.slot_table[i].start_in);
        EXPECT_EQ(read.slot_table[i].argument, written.slot_table[i].argument);
    }
    // These layout values come from filled_state and reach this state only through the file.
    EXPECT_EQ(read.layout.bar_color_text, "&HC0C0C0");
    EXPECT_EQ(read.layout.button_size, 41);
    EXPECT_EQ(read.layout.horizontal_border, 200);
    EXPECT_TRUE(read.slot_table[42].command.empty());
    EXPECT_TRUE(read.slot_table[42].icon_file.empty());

    // Saving what was read writes the same bytes again.
    const std::string first = read_bytes(settings_path());
    save_settings(read, loaded.position);
    EXPECT_EQ(read_bytes(settings_path()), first);
}

TEST_F(SettingsFile, EmptyFileGivesDefaults) {
    write_bytes(settings_path(), "");
    expect_defaults(load_settings(state), state);
}

// Dropping the last of the 67 lines makes the file incomplete: the load reports defaults and
// clears commands and icon files, yet each slot keeps the name, icon number, start directory and
// argument read from the file.
TEST_F(SettingsFile, FileOf66LinesKeepsEverythingButCommandsAndIconFiles) {
    std::vector<std::string> lines = split_lines(settings_text(filled_state(), moved_position));
    lines.pop_back();
    write_bytes(settings_path(), join_lines(lines));

    const LoadedSettings loaded = load_settings(state);
    expect_defaults(loaded, state);
    const AppState file = filled_state();
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(state.slot_table[k].name, file.slot_table[k].name);
        EXPECT_EQ(state.slot_table[k].icon_number, file.slot_table[k].icon_number);
        EXPECT_EQ(state.slot_table[k].start_in, file.slot_table[k].start_in);
        EXPECT_EQ(state.slot_table[k].argument, file.slot_table[k].argument);
    }

    // The next save writes the rest back with command and icon file empty.
    save_settings(state, loaded.position);
    const std::vector<std::string> saved = split_lines(read_bytes(settings_path()));
    // The save writes all 67 lines again: for slot 0 the first line is its emptied command, the
    // second its name, the third its emptied icon file and the fourth its icon number, -5.
    ASSERT_EQ(saved.size(), 67u);
    EXPECT_EQ(saved[0], "");
    EXPECT_EQ(saved[1], file.slot_table[0].name);
    EXPECT_EQ(saved[2], "");
    EXPECT_EQ(saved[3], "-5");
    EXPECT_EQ(read_bytes(backup_path()), join_lines(lines));  // the failed file became the backup
}

// The fourth line, slot 0's icon number, is not a number, so reading stops there: slot 0 keeps its
// name from the second line, its icon number and start directory stay at defaults, and slot 1 is
// not read at all.
TEST_F(SettingsFile, LettersOnLine4) {
    std::vector<std::string> lines = split_lines(settings_text(filled_state(), moved_position));
    lines[3] = "four";
    write_bytes(settings_path(), join_lines(lines));
    expect_defaults(load_settings(state), state);
    EXPECT_EQ(state.slot_table[0].name, filled_state().slot_table[0].name);
    EXPECT_EQ(state.slot_table[0].icon_number, 0);
    EXPECT_EQ(state.slot_table[0].start_in, "");
    EXPECT_EQ(state.slot_table[1].name, "");
}

// 40000 does not fit in 16 bits, so the icon number line is rejected just like text, after the
// name on the line before it has been taken.
TEST_F(SettingsFile, IconNumberBeyond16Bits) {
    std::vector<std::string> lines = split_lines(default_file_bytes());
    lines[1] = "Editor";
    lines[3] = "40000";
    write_bytes(settings_path(), join_lines(lines));
    expect_defaults(load_settings(state), state);
    EXPECT_EQ(state.slot_table[0].name, "Editor");
}

// Lines past the 67th are ignored by the load and dropped by the next save, which writes back
// exactly good.
TEST_F(SettingsFile, MoreThan67LinesThenSaveWritesExactly67) {
    const std::string good = settings_text(filled_state(), moved_position);
    write_bytes(settings_path(), good + "line 68\r\nline 69\r\n");
    const LoadedSettings loaded = load_settings(state);
    ASSERT_EQ(loaded.source, SettingsSource::file);
    save_settings(state, loaded.position);
    EXPECT_EQ(read_bytes(settings_path()), good);
}

// LF-only line ends and a Windows-1252 byte must both load; the single byte 0xC9 comes back as its
// two-byte UTF-8 form.
TEST_F(SettingsFile, LfOnlyAndWindows1252File) {
    std::vector<std::string> lines = split_lines(default_file_bytes());
    lines[0] = "/usr/bin/gedit";
    lines[1] = "\xC9" "diteur";  // "Editeur" with an acute E, one byte as Windows writes it
    write_bytes(settings_path(), join_lines(lines, "\n"));
    ASSERT_EQ(load_settings(state).source, SettingsSource::file);
    EXPECT_EQ(state.slot_table[0].command, "/usr/bin/gedit");
    EXPECT_EQ(state.slot_table[0].name, "\xC3\x89" "diteur");
}

// Every slot gets a command and icon file first; the default file stores empty ones, so a
// successful load must empty them all.
TEST_F(SettingsFile, SuccessEmptiesTheRowsThatAreNotStored) {
    for (Slot& slot : state.slot_table) {
        slot.command = "/bin/true";
        slot.icon_file = "/tmp/icon.ico";
    }
    write_bytes(settings_path(), default_file_bytes());
    ASSERT_EQ(load_settings(state).source, SettingsSource::file);
    for (const Slot& slot : state.slot_table) {
        EXPECT_TRUE(slot.command.empty());
        EXPECT_TRUE(slot.icon_file.empty());
    }
}

// Slots 77 and 3 get icon handles to check those are dropped as well, while names, arguments and
// the other slot fields from filled_state stay; layout returns to its defaults.
TEST_F(SettingsFile, ApplyDefaultsEmptiesOnlyCommandAndIconFile) {
    state = filled_state();
    state.slot_table[77].command = "/bin/true";
    state.slot_table[77].name = "row 8";
    state.slot_table[77].icon_handle = std::make_shared<IconImage>();
    state.slot_table[3].icon_handle = std::make_shared<IconImage>();
    const BarPosition position = apply_defaults(state);
    EXPECT_FLOAT_EQ(position.bar_left, 135);
    EXPECT_FLOAT_EQ(position.bar_top, 2400);
    for (const Slot& slot : state.slot_table) {
        EXPECT_TRUE(slot.command.empty());
        EXPECT_TRUE(slot.icon_file.empty());
        EXPECT_FALSE(slot.icon_handle);
    }
    EXPECT_EQ(state.slot_table[77].name, "row 8");
    EXPECT_EQ(state.slot_table[3].name, filled_state().slot_table[3].name);
    EXPECT_EQ(state.slot_table[9].argument, "--option=9");
    EXPECT_EQ(state.layout.bar_color_text, "&H8000000F");
    EXPECT_EQ(state.layout.button_size, 53);
}

// An existing backup is overwritten with the file being replaced, and the directory ends with just
// these two files.
TEST_F(SettingsFile, BackupHoldsThePreviousFile) {
    write_bytes(backup_path(), "an old backup");
    const std::string previous = settings_text(filled_state(), moved_position);
    write_bytes(settings_path(), previous);
    save_settings(state, BarPosition{});
    EXPECT_EQ(read_bytes(backup_path()), previous);
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini"}));
}

// A directory at the backup path makes the backup fail; the settings file must still be written.
TEST_F(SettingsFile, FailedBackupDoesNotStopTheSave) {
    std::filesystem::create_directory(backup_path());
    write_bytes(settings_path(), "old");
    save_settings(state, BarPosition{});
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
}

// The settings path is a symbolic link to a file elsewhere: the save writes through to the target
// and leaves the link itself in place.
TEST_F(SettingsFile, SymbolicLinkToTheFileStaysALink) {
    TemporaryDirectory elsewhere;
    const auto target = elsewhere.path() / "real.ini";
    write_bytes(target, "old");
    std::filesystem::create_symlink(target, settings_path());
    save_settings(state, BarPosition{});
    EXPECT_TRUE(std::filesystem::is_symlink(settings_path()));
    EXPECT_EQ(read_bytes(target), default_file_bytes());
}

// Start-up and shut-down from another current directory still use the program's directory.
TEST_F(SettingsFile, AnotherCurrentDirectory) {
    // The current directory is changed only for the save and load and put back before the checks,
    // so a failed expectation cannot leave it changed for later tests.
    TemporaryDirectory current;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    AppState written = filled_state();
    written.app_dir = state.app_dir;
    save_settings(written, moved_position);
    AppState read = fresh_state();
    const LoadedSettings loaded = load_settings(read);
    std::filesystem::current_path(previous);

    EXPECT_EQ(loaded.source, SettingsSource::file);
    EXPECT_EQ(read.slot_table[0].command, "/usr/bin/program0");
    // Nothing may be written in the current directory; the file belongs in state.app_dir.
    EXPECT_TRUE(std::filesystem::is_empty(current.path()));
    EXPECT_TRUE(std::filesystem::exists(settings_path()));
}

}  // namespace
}  // namespace tavilune
