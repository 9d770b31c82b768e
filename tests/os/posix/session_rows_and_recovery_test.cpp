/*
 * Checks the rows file and the recovery file that a session keeps beside the settings file. Each
 * test builds a state, saves it through save_from or writes a recovery file through the storage,
 * then starts a session with open_into and looks at what was read and at the names left in the
 * folder. A file that cannot be taken whole is renamed to its name plus ".unreadable" rather than
 * deleted, and later saves must leave that copy alone. Tests that change modes run the session in
 * a child through output_of_child, which drops root to nobody first.
 */
#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "os/posix/session_folder.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

using testing::output_of_child;
using testing::read_bytes;
using testing::write_bytes;

// Slots 20 and 99 are the ones the rows-file checks read back; slot 99 gets only an argument, so a
// slot without a command must survive a round trip too.
AppState with_row_three() {
    AppState state;
    state.slot_table[20].command = "/usr/bin/gimp";
    state.slot_table[20].name = "GIMP";
    state.slot_table[99].argument = "--last";
    return state;
}

// Every load goes through a fresh start, so each one builds a new session over the files then on
// disk and replaces the fixture's session.
class RowsFile : public ::testing::Test, public testing::SessionFolder {
protected:
    std::filesystem::path rows_path() const { return dir.path() / "Tavilune.rows"; }
    // Rows 2 to 10 as a start of the program reads them.
    AppState load_rows() {
        AppState read = fresh_state();
        open_into(read);
        return read;
    }
    // Writes the recovery file through the storage's replace, as a session would, and stops the
    // test at once if that is not done.
    void write_recovery(const AppState& written, BarPosition position) {
        ASSERT_TRUE(storage.replace("Tavilune.recover", recovery_text(written, position), "").done);
    }
};

TEST_F(RowsFile, RoundTripWithTheBackupOfTheOldFile) {
    AppState written = with_row_three();
    ASSERT_TRUE(save_from(written, BarPosition{}));
    const std::string first = read_bytes(rows_path());
    AppState changed = with_row_three();
    changed.slot_table[20].name = "Painter";
    // The second save copies the first rows file to the rows backup before replacing it, so the
    // backup must hold exactly the first bytes.
    ASSERT_TRUE(save_from(changed, BarPosition{}));
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.bak"), first);

    const AppState read = load_rows();
    EXPECT_EQ(read.slot_table[20].name, "Painter");
    EXPECT_EQ(read.slot_table[99].argument, "--last");
    // Two saves with no settings file at first leave four files: the settings file, its backup
    // from the second save, the rows file and its backup; no temporary file remains.
    EXPECT_EQ(files_in_dir(),
              (std::set<std::string>{"Tavilune.bak", "Tavilune.ini", "Tavilune.rows", "Tavilune.rows.bak"}));
}

TEST_F(RowsFile, AFileNotTakenWholeGivesWhatItHoldsAndIsSetAsideForNoSaveToOverwrite) {
    const std::string whole = rows_text(with_row_three());
    // The first case cuts the final line, slot 99's "--last" with its line ending; the second
    // changes the first line that holds only 0 into one holding x, keeping the five characters.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one line short", whole.substr(0, whole.size() - std::string("--last\r\n").size())},
        {"a letter in an icon number", std::string(whole).replace(whole.find("\r\n0\r\n"), 5, "\r\nx\r\n")},
    };
    for (const auto& c : cases) {
        write_bytes(rows_path(), c.bytes);
        AppState read = load_rows();
        // Even a file not taken whole gives the slots it could read, here slot 20's command.
        EXPECT_EQ(read.slot_table[20].command, "/usr/bin/gimp") << c.what;
        EXPECT_FALSE(std::filesystem::exists(rows_path())) << c.what;
        EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.unreadable"), c.bytes) << c.what;
        // A save after the bad read writes a new rows file but must not touch the set-aside copy,
        // the only record of the damaged bytes.
        ASSERT_TRUE(save_from(read, BarPosition{}));
        EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.unreadable"), c.bytes) << c.what;
        std::filesystem::remove(rows_path());
    }
}

TEST_F(RowsFile, ACompanionThatIsNoPlainFileIsSetAsideNotRead) {
    // A FIFO at the rows name: opening it for reading would wait for a writer, so the start must
    // see that it is no plain file, leave the rows empty and rename the FIFO aside.
    ASSERT_EQ(::mkfifo(rows_path().c_str(), 0600), 0);
    const AppState read = load_rows();
    EXPECT_TRUE(read.slot_table[20].command.empty());
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "Tavilune.rows.unreadable"));
}

TEST_F(RowsFile, AMissingFileLeavesTheRowsAndWritesNothing) {
    const AppState read = load_rows();
    EXPECT_TRUE(read.slot_table[20].command.empty());
    // With no rows file the start creates none and writes no other file, not even a settings file.
    EXPECT_TRUE(files_in_dir().empty());
}

TEST_F(RowsFile, AReadOnlyDirectoryKeepsTheOldFile) {
    // Root ignores the folder's write bit, so the failure this test needs cannot happen for it.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    AppState written = with_row_three();
    ASSERT_TRUE(save_from(written, BarPosition{}));
    const std::string old = read_bytes(rows_path());
    // Owner read and search only: no new file can be made in the folder, so the save reports
    // failure and the first rows file stays byte for byte.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AppState changed = with_row_three();
    changed.slot_table[20].name = "Painter";
    EXPECT_FALSE(save_from(changed, BarPosition{}));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(read_bytes(rows_path()), old);
}

// The same fixture, under the name of the recovery-file tests.
class RecoveryFile : public RowsFile {};

TEST_F(RecoveryFile, ACompleteFileGivesTheSessionBackAndStays) {
    const AppState written = with_row_three();
    write_recovery(written, BarPosition{300, 450});
    AppState read = fresh_state();
    const Opened opened = open_into(read);
    ASSERT_EQ(opened.source, StartSource::recovery);
    EXPECT_FLOAT_EQ(opened.position.bar_left, 300);
    EXPECT_EQ(read.slot_table[20].name, "GIMP");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Tavilune.recover"));
    // The recovery file stays while the session runs; the discarding end removes it, and as no
    // settings file existed before, that end leaves the folder empty.
    EXPECT_EQ(session->handle(LifeEvent::exit_hint_discard, opened.position).exit_status, 0);
    EXPECT_TRUE(files_in_dir().empty());
}

TEST_F(RecoveryFile, AnIncompleteFileIsSetAsideAndIgnored) {
    const std::string text = recovery_text(with_row_three(), BarPosition{});
    // Half of a complete recovery text: the start falls back to the defaults and renames the file
    // aside rather than taking part of it or deleting it.
    write_bytes(dir.path() / "Tavilune.recover", text.substr(0, text.size() / 2));
    AppState read = fresh_state();
    EXPECT_EQ(open_into(read).source, StartSource::defaults);
    EXPECT_TRUE(read.slot_table[20].command.empty());
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.recover.unreadable"}));
}

// A failed save at the end promises that the changes come back from the recovery file; that
// file is the program's own, so no mode of the settings file beside it may keep it unread.
TEST_F(RecoveryFile, APromisedRecoveryIsReadBackWhateverTheSettingsFileAllowsItsOwner) {
    // The child may run as nobody, so the folder must let every user write.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    // Owner write only, owner and group write, and no bits at all: in each case the owner cannot
    // read the settings file.
    for (const mode_t settings_mode : {0200, 0220, 0000}) {
        const std::string outcome = output_of_child([&](int out) {
            // The child writes the settings file itself, so it owns it even after dropping root.
            write_bytes(settings_path(), settings_text(with_row_three(), BarPosition{}));
            ::chmod(settings_path().c_str(), settings_mode);
            AppState running = fresh_state();
            open_into(running);
            running.slot_table[3].name = "EDITED";
            session->record_change(BarPosition{});
            const LifeOutcome ending = session->handle(LifeEvent::exit_hint_save, BarPosition{});
            // The user makes the settings file readable again and starts the bar.
            ::chmod(settings_path().c_str(), 0600);
            // After the failed end, the file is readable again, and the new start must take the
            // edit from the recovery file rather than from the settings file.
            AppState next = fresh_state();
            const Opened opened = open_into(next);
            const std::string told = (opened.source == StartSource::recovery ? "recovered " : "not recovered ") +
                                     next.slot_table[3].name + "\n" + ending.message;
            [[maybe_unused]] const ssize_t written = ::write(out, told.data(), told.size());
        });
        // A failed child gives "(the child ended with N)" instead, which this message shows.
        EXPECT_TRUE(outcome.starts_with("recovered EDITED\n")) << std::oct << settings_mode << ": " << outcome;
        EXPECT_NE(outcome.find("Your changes are kept in"), std::string::npos) << std::oct << settings_mode;
        // A new folder for each mode keeps one mode's recovery file from serving the next.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    }
}

// With neither settings nor recovery file the start uses the defaults and writes nothing.
TEST_F(RecoveryFile, NoFileNoSession) {
    AppState read = fresh_state();
    EXPECT_EQ(open_into(read).source, StartSource::defaults);
    EXPECT_TRUE(files_in_dir().empty());
}

}  // namespace
}  // namespace tavilune
