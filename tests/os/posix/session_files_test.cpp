/*
 * Tests the settings file that open_into reads at start-up and save_from writes, together with its
 * Tavilune.rows companion. A missing, empty or pipe file gives defaults. A good file round-trips
 * byte for byte and empties every slot it does not store. A malformed file keeps each value that
 * converted and, when not taken whole, is copied byte for byte to Tavilune.damaged. Each save
 * keeps the old file in Tavilune.bak, writes through a symbolic link, and uses the program's
 * directory whatever the current directory is.
 */
#include "core/model/settings_text.h"
#include "os/posix/session_folder.h"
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

class SettingsFile : public ::testing::Test, public testing::SessionFolder {};

// Names and arguments are not checked here, because defaults clear only each slot's command, icon
// file and icon handle; NoFileGivesDefaults shows a name that survives.
void expect_defaults(const Opened& loaded, const AppState& state) {
    EXPECT_EQ(loaded.source, StartSource::defaults);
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
    // This slot's name is set so the test can show that the defaults leave names alone.
    state.slot_table[0].command = "/bin/true";
    state.slot_table[0].name = "kept";
    const Opened loaded = open_into(state);
    expect_defaults(loaded, state);
    EXPECT_EQ(state.slot_table[0].name, "kept");
    EXPECT_TRUE(files_in_dir().empty());
}

// Opening a pipe for reading waits for a writer; start-up must not.
TEST_F(SettingsFile, SettingsFileThatIsAPipeGivesDefaultsAndIsReplacedAtTheSave) {
    ASSERT_EQ(::mkfifo(settings_path().c_str(), 0600), 0);
    expect_defaults(open_into(state), state);
    state.slot_table[0].command = "/bin/true";
    save_from(state, BarPosition{});
    EXPECT_TRUE(std::filesystem::is_regular_file(settings_path()));
    EXPECT_EQ(split_lines(read_bytes(settings_path())).at(0), "/bin/true");
}

TEST_F(SettingsFile, DefaultFileIsExactly67CrLfLines) {
    save_from(state, BarPosition{});
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
    // A default save writes Tavilune.ini and Tavilune.rows, and no Tavilune.bak because there was
    // no earlier file to keep.
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.ini", "Tavilune.rows"}));  // no backup without an old file
}

TEST_F(SettingsFile, RoundTrip) {
    AppState written = filled_state();
    save_from(written, moved_position);

    AppState read = fresh_state();
    // Slot 42 is beyond the ten slots the file stores, so a successful load must empty its command
    // and icon file.
    read.slot_table[42].command = "/usr/bin/set-during-last-run";
    read.slot_table[42].icon_file = "/tmp/x.ico";
    const Opened loaded = open_into(read);
    ASSERT_EQ(loaded.source, StartSource::files);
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
    // These layout values come from filled_state, as written by the first save.
    EXPECT_EQ(read.layout.bar_color_text, "&HC0C0C0");
    EXPECT_EQ(read.layout.button_size, 41);
    EXPECT_EQ(read.layout.horizontal_border, 200);
    EXPECT_TRUE(read.slot_table[42].command.empty());
    EXPECT_TRUE(read.slot_table[42].icon_file.empty());

    // Saving what was read writes the same bytes again.
    const std::string first = read_bytes(settings_path());
    // Saving the state that was read must give the same bytes as before, which shows that nothing
    // is lost or rewritten on the way through.
    save_from(read, loaded.position);
    EXPECT_EQ(read_bytes(settings_path()), first);
}

TEST_F(SettingsFile, EmptyFileGivesDefaults) {
    // The empty file stays where it is, and no damaged copy or backup is made.
    write_bytes(settings_path(), "");
    expect_defaults(open_into(state), state);
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.ini"}));
}

// The malformed files of the reliability campaign. A file not taken whole is kept byte for
// byte as Tavilune.damaged, and stays so through the saves that follow; every value that
// converted stands, so the buttons survive one bad line.
TEST_F(SettingsFile, MalformedFilesKeepWhatConvertsAndLoseNothing) {
    const std::vector<std::string> good = split_lines(settings_text(filled_state(), moved_position));
    // Replaces the 1-based line `line` of the good file; with_line(4, ...) changes lines[3].
    const auto with_line = [&good](int line, std::string text) {
        std::vector<std::string> lines = good;
        lines[static_cast<std::size_t>(line - 1)] = std::move(text);
        return join_lines(lines);
    };
    // Keeps only the first `count` lines; each slot takes six lines, so first_lines(6) holds slot
    // 0 alone.
    const auto first_lines = [&good](std::size_t count) {
        return join_lines(std::vector<std::string>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(count)));
    };
    // Builds little-endian UTF-16: the bytes FF FE, then each byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : join_lines(good)) utf16 += std::string{c, '\0'};
    std::string no_last_end = join_lines(good);
    // Drops the final CR LF, so the last line has no end.
    no_last_end.resize(no_last_end.size() - 2);
    std::string over_the_limit = join_lines(good);
    while (over_the_limit.size() <= 17u * 1024 * 1024) over_the_limit += std::string(1023, 'x') + "\n";

    struct Case {
        const char* name;
        std::string bytes;
        int commands_kept;  // of the ten in the file
        // Whether the load must make a Tavilune.damaged copy; the last four cases are forms that
        // are taken whole.
        bool damaged;
    };
    const std::vector<Case> cases{
        {"letters in an icon number", with_line(4, "four"), 10, true},
        {"icon number beyond 16 bits", with_line(22, "40000"), 10, true},
        {"size 99999", with_line(64, "99999"), 10, true},
        {"position nan", with_line(61, "nan"), 10, true},
        {"position 1e5", with_line(62, "1e5"), 10, true},
        {"colour purple", with_line(63, "purple"), 10, true},
        {"colour #C0C0C0", with_line(63, "#C0C0C0"), 10, true},
        {"empty colour line", with_line(63, ""), 10, true},
        {"last line missing", first_lines(66), 10, true},
        {"only the first slot", first_lines(6), 1, true},
        {"over the read limit", over_the_limit, 10, true},
        {"UTF-16", utf16, 0, true},
        {"binary junk", std::string("\x00\x01\xFF\r\n\x7F", 6), 0, true},
        {"last line without its end", no_last_end, 10, false},
        {"byte order mark", "\xEF\xBB\xBF" + join_lines(good), 10, false},
        {"lines after 67", join_lines(good) + "extra\r\n", 10, false},
        {"a name of 10 MiB", with_line(2, std::string(10u * 1024 * 1024, 'n')), 10, false},
    };
    const AppState file = filled_state();
    for (const Case& c : cases) {
        // Clears the damaged copy and the backup left by the previous case, so the checks below
        // see only this case.
        std::filesystem::remove(dir.path() / "Tavilune.damaged");
        std::filesystem::remove(backup_path());
        write_bytes(settings_path(), c.bytes);
        AppState read = fresh_state();
        const Opened loaded = open_into(read);
        EXPECT_EQ(loaded.source, StartSource::files) << c.name;
        int kept = 0;
        // Counts how many of the ten stored commands match the reference state, for example 1 for
        // the file that holds only the first slot.
        for (std::size_t k = 0; k < 10; ++k) kept += read.slot_table[k].command == file.slot_table[k].command;
        EXPECT_EQ(kept, c.commands_kept) << c.name;
        ASSERT_EQ(std::filesystem::exists(dir.path() / "Tavilune.damaged"), c.damaged) << c.name;
        save_from(read, loaded.position);
        // A second save would move the first save's output into the backup, so the check below
        // proves that neither save touches the damaged copy.
        save_from(read, loaded.position);
        if (c.damaged) {
            // Comparing with == inside EXPECT_TRUE means a failure does not print the
            // multi-megabyte texts of some cases.
            EXPECT_TRUE(read_bytes(dir.path() / "Tavilune.damaged") == c.bytes) << c.name;
        }
    }
}

// One bad line is one default: here slot 0's icon number; the rest of the row stays.
TEST_F(SettingsFile, LettersOnLine4) {
    std::vector<std::string> lines = split_lines(settings_text(filled_state(), moved_position));
    lines[3] = "four";
    write_bytes(settings_path(), join_lines(lines));
    ASSERT_EQ(open_into(state).source, StartSource::files);
    const AppState file = filled_state();
    EXPECT_EQ(state.slot_table[0].command, file.slot_table[0].command);
    EXPECT_EQ(state.slot_table[0].icon_number, 0);
    EXPECT_EQ(state.slot_table[0].start_in, file.slot_table[0].start_in);
    EXPECT_EQ(state.slot_table[1].icon_number, file.slot_table[1].icon_number);
    EXPECT_EQ(state.layout.button_size, 41);
}

// A damaged file of an earlier start is replaced by the one of this start.
TEST_F(SettingsFile, TheDamagedFileIsTheLatest) {
    write_bytes(dir.path() / "Tavilune.damaged", "older");
    // A one-line file is not taken whole, so its bytes replace the older damaged copy.
    write_bytes(settings_path(), "1\r\n");
    open_into(state);
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.damaged"), "1\r\n");
}

TEST_F(SettingsFile, MoreThan67LinesThenSaveWritesExactly67) {
    const std::string good = settings_text(filled_state(), moved_position);
    write_bytes(settings_path(), good + "line 68\r\nline 69\r\n");
    const Opened loaded = open_into(state);
    ASSERT_EQ(loaded.source, StartSource::files);
    save_from(state, loaded.position);
    EXPECT_EQ(read_bytes(settings_path()), good);
}

TEST_F(SettingsFile, LfOnlyAndWindows1252File) {
    std::vector<std::string> lines = split_lines(default_file_bytes());
    lines[0] = "/usr/bin/gedit";
    // 0xC9 is one byte in Windows-1252; the load must turn it into the two UTF-8 bytes C3 89.
    lines[1] = "\xC9" "diteur";  // "Editeur" with an acute E, one byte as Windows writes it
    write_bytes(settings_path(), join_lines(lines, "\n"));
    ASSERT_EQ(open_into(state).source, StartSource::files);
    EXPECT_EQ(state.slot_table[0].command, "/usr/bin/gedit");
    EXPECT_EQ(state.slot_table[0].name, "\xC3\x89" "diteur");
}

// Every slot starts with a command and an icon file, but after a successful load of the default
// file all of them must be empty.
TEST_F(SettingsFile, SuccessEmptiesTheRowsThatAreNotStored) {
    for (Slot& slot : state.slot_table) {
        slot.command = "/bin/true";
        slot.icon_file = "/tmp/icon.ico";
    }
    write_bytes(settings_path(), default_file_bytes());
    ASSERT_EQ(open_into(state).source, StartSource::files);
    for (const Slot& slot : state.slot_table) {
        EXPECT_TRUE(slot.command.empty());
        EXPECT_TRUE(slot.icon_file.empty());
    }
}

TEST_F(SettingsFile, ApplyDefaultsEmptiesOnlyCommandAndIconFile) {
    state = filled_state();
    state.slot_table[77].command = "/bin/true";
    state.slot_table[77].name = "row 8";
    state.slot_table[77].icon_handle = std::make_shared<IconImage>();
    state.slot_table[3].icon_handle = std::make_shared<IconImage>();
    // Returns the default bar position of 135 and 2400. It clears command, icon file and icon
    // handle on every slot and resets the layout, but names and arguments are kept.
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

TEST_F(SettingsFile, BackupHoldsThePreviousFile) {
    // An older backup is overwritten by the settings file that the save replaces.
    write_bytes(backup_path(), "an old backup");
    const std::string previous = settings_text(filled_state(), moved_position);
    write_bytes(settings_path(), previous);
    save_from(state, BarPosition{});
    EXPECT_EQ(read_bytes(backup_path()), previous);
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini", "Tavilune.rows"}));
}

TEST_F(SettingsFile, FailedBackupDoesNotStopTheSave) {
    // A directory at the backup path makes the backup fail; the settings file must still be
    // written.
    std::filesystem::create_directory(backup_path());
    write_bytes(settings_path(), "old");
    save_from(state, BarPosition{});
    EXPECT_EQ(read_bytes(settings_path()), default_file_bytes());
}

TEST_F(SettingsFile, SymbolicLinkToTheFileStaysALink) {
    TemporaryDirectory elsewhere;
    const auto target = elsewhere.path() / "real.ini";
    write_bytes(target, "old");
    // The link must remain a link after the save, and its target must receive the new bytes.
    std::filesystem::create_symlink(target, settings_path());
    save_from(state, BarPosition{});
    EXPECT_TRUE(std::filesystem::is_symlink(settings_path()));
    EXPECT_EQ(read_bytes(target), default_file_bytes());
}

// Start-up and shut-down from another current directory still use the program's directory.
TEST_F(SettingsFile, AnotherCurrentDirectory) {
    TemporaryDirectory current;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    AppState written = filled_state();
    save_from(written, moved_position);
    AppState read = fresh_state();
    const Opened loaded = open_into(read);
    // Restores the working directory before the checks, while `current` still exists.
    std::filesystem::current_path(previous);

    EXPECT_EQ(loaded.source, StartSource::files);
    EXPECT_EQ(read.slot_table[0].command, "/usr/bin/program0");
    // Nothing was written into the current directory, which shows the files went to the program's
    // directory.
    EXPECT_TRUE(std::filesystem::is_empty(current.path()));
    EXPECT_TRUE(std::filesystem::exists(settings_path()));
}

}  // namespace
}  // namespace tavilune
