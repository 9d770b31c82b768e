/*
 * Tests how the rows file and the recovery file are saved, loaded and set aside in the fixture's
 * settings folder. A save of the rows keeps the previous file as Tavilune.rows.bak. A load fills
 * the rows from whatever converted, even from a file not taken whole; such a file, or one that is
 * no plain file, is renamed to Tavilune.rows.unreadable, and later saves leave that copy alone.
 * The recovery tests check that a complete file is read and stays until remove_recovery deletes
 * it, while a cut-off file is set aside and gives no session.
 */
#include "os/posix/recovery_file.h"
#include "os/posix/rows_file.h"

#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "support/settings_fixture.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace tavilune {
namespace {

using testing::read_bytes;
using testing::write_bytes;

// Only slot 20 (command and name) and slot 99 (argument) differ from a default AppState, so the
// tests can check both ends of the table after a round trip.
AppState with_row_three(const std::string& app_dir) {
    AppState state;
    state.app_dir = app_dir;
    state.slot_table[20].command = "/usr/bin/gimp";
    state.slot_table[20].name = "GIMP";
    state.slot_table[99].argument = "--last";
    return state;
}

// SettingsDirectory supplies the `dir`, `state` and files_in_dir() that every test here relies on.
class RowsFile : public ::testing::Test, public testing::SettingsDirectory {
protected:
    std::filesystem::path rows_path() const { return dir.path() / "Tavilune.rows"; }
    // Copies nothing but app_dir, so any filled slot after a load must have come from the file.
    AppState fresh() const {
        AppState read;
        read.app_dir = state.app_dir;
        return read;
    }
};

TEST_F(RowsFile, RoundTripWithTheBackupOfTheOldFile) {
    ASSERT_TRUE(save_rows(with_row_three(state.app_dir)));
    const std::string first = read_bytes(rows_path());
    AppState changed = with_row_three(state.app_dir);
    changed.slot_table[20].name = "Painter";
    // The second save must move the first save's bytes to the backup before it writes the new
    // ones.
    ASSERT_TRUE(save_rows(changed));
    EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.bak"), first);

    AppState read = fresh();
    load_rows(read);
    EXPECT_EQ(read.slot_table[20].name, "Painter");
    EXPECT_EQ(read.slot_table[99].argument, "--last");
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.rows", "Tavilune.rows.bak"}));
}

// Both cases break a file that still holds slot 20, so the check shows that rows which converted
// are kept even though the file as a whole is refused.
TEST_F(RowsFile, AFileNotTakenWholeGivesWhatItHoldsAndIsSetAsideForNoSaveToOverwrite) {
    const std::string whole = rows_text(with_row_three(state.app_dir));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one line short", whole.substr(0, whole.size() - std::string("--last\r\n").size())},
        {"a letter in an icon number", std::string(whole).replace(whole.find("\r\n0\r\n"), 5, "\r\nx\r\n")},
    };
    for (const auto& c : cases) {
        // Each pass writes its own bytes over the rows file, and its load then replaces the
        // .unreadable copy that the previous pass left.
        write_bytes(rows_path(), c.bytes);
        AppState read = fresh();
        load_rows(read);
        EXPECT_EQ(read.slot_table[20].command, "/usr/bin/gimp") << c.what;
        EXPECT_FALSE(std::filesystem::exists(rows_path())) << c.what;
        EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.unreadable"), c.bytes) << c.what;
        // A save after the load writes a fresh rows file but must not touch the copy that was set
        // aside.
        ASSERT_TRUE(save_rows(read));
        EXPECT_EQ(read_bytes(dir.path() / "Tavilune.rows.unreadable"), c.bytes) << c.what;
        // Removes the rows file this pass saved, so the next pass starts from its own bytes only.
        std::filesystem::remove(rows_path());
    }
}

// A FIFO at the rows path is renamed rather than opened, so no row is read from it.
TEST_F(RowsFile, ACompanionThatIsNoPlainFileIsSetAsideNotRead) {
    ASSERT_EQ(::mkfifo(rows_path().c_str(), 0600), 0);
    AppState read = fresh();
    load_rows(read);
    EXPECT_TRUE(read.slot_table[20].command.empty());
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "Tavilune.rows.unreadable"));
}

TEST_F(RowsFile, AMissingFileLeavesTheRowsAndWritesNothing) {
    AppState read = fresh();
    load_rows(read);
    EXPECT_TRUE(read.slot_table[20].command.empty());
    EXPECT_TRUE(files_in_dir().empty());
}

TEST_F(RowsFile, AReadOnlyDirectoryKeepsTheOldFile) {
    // Root can write into the directory despite its mode, so the failure this test expects would
    // not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    ASSERT_TRUE(save_rows(with_row_three(state.app_dir)));
    const std::string old = read_bytes(rows_path());
    // Without write permission on the folder, the save can neither make its temporary file nor
    // replace the old one.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AppState changed = with_row_three(state.app_dir);
    changed.slot_table[20].name = "Painter";
    EXPECT_FALSE(save_rows(changed));
    // Gives write permission back so that the folder's contents can be removed again.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(read_bytes(rows_path()), old);
}

class RecoveryFile : public RowsFile {};

TEST_F(RecoveryFile, ACompleteFileGivesTheSessionBackAndStays) {
    const AppState written = with_row_three(state.app_dir);
    // BarPosition{300, 450} sets the bar's left and top; the load must give back the left value of
    // 300 and slot 20's name.
    ASSERT_TRUE(write_recovery(written, BarPosition{300, 450}));
    AppState read = fresh();
    const auto position = load_recovery(read);
    ASSERT_TRUE(position);
    EXPECT_FLOAT_EQ(position->bar_left, 300);
    EXPECT_EQ(read.slot_table[20].name, "GIMP");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Tavilune.recover"));
    remove_recovery(state.app_dir);
    EXPECT_TRUE(files_in_dir().empty());
}

TEST_F(RecoveryFile, AnIncompleteFileIsSetAsideAndIgnored) {
    const std::string text = recovery_text(with_row_three(state.app_dir), BarPosition{});
    // Keeps only the first half of the text, so the file cannot be complete.
    write_bytes(dir.path() / "Tavilune.recover", text.substr(0, text.size() / 2));
    AppState read = fresh();
    EXPECT_FALSE(load_recovery(read));
    EXPECT_TRUE(read.slot_table[20].command.empty());
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.recover.unreadable"}));
}

TEST_F(RecoveryFile, NoFileNoSession) {
    AppState read = fresh();
    EXPECT_FALSE(load_recovery(read));
    EXPECT_TRUE(files_in_dir().empty());
}

}  // namespace
}  // namespace tavilune
