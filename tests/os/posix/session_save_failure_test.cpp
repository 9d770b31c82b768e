/*
 * Checks that a settings save which cannot finish leaves the old settings file intact and no
 * temporary file behind. The fixture writes default bytes as the old file; each test sets modes or
 * a file-size limit, then saves a filled state in a child through run_in_child, so root drops to
 * nobody and the limit stays in the child. A last case with write permission shows that the same
 * child does save.
 */
#include "os/posix/session_folder.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

#include <sys/resource.h>

namespace tavilune {
namespace {

using testing::default_file_bytes;
using testing::filled_state;
using testing::moved_position;
using testing::read_bytes;
using testing::write_bytes;

using testing::run_in_child;

class SettingsSaveFailure : public ::testing::Test, public testing::SessionFolder {
protected:
    SettingsSaveFailure() {
        state = filled_state();
        write_bytes(settings_path(), old_contents);
    }

    // Exit status 0 only shows that the child got through the save; the save's own result is
    // ignored and the tests judge by the files.
    void save_in_child() {
        ASSERT_EQ(run_in_child([this] { save_from(state, moved_position); }), 0);
    }

    // Member initializers run before the constructor body, so these bytes are ready when the
    // constructor writes them.
    const std::string old_contents = default_file_bytes();
};

using std::filesystem::perms;

TEST_F(SettingsSaveFailure, ReadOnlyFileInWritableDirectoryStays) {
    std::filesystem::permissions(dir.path(), perms::all);
    // Mode 0444 in a writable folder: the save could rename over the file yet leaves it, while the
    // backup copy and the rows file are still written.
    std::filesystem::permissions(settings_path(), perms::owner_read | perms::group_read | perms::others_read);
    save_in_child();
    EXPECT_EQ(read_bytes(settings_path()), old_contents);
    EXPECT_EQ(read_bytes(backup_path()), old_contents);  // the backup has been refreshed all the same
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini", "Tavilune.rows"}));
}

TEST_F(SettingsSaveFailure, ReadOnlyDirectoryStays) {
    std::filesystem::permissions(settings_path(), perms::all & ~(perms::owner_exec | perms::group_exec | perms::others_exec));
    // Read and search only for everyone: nothing can be created, so no backup, rows or temporary
    // file appears.
    std::filesystem::permissions(dir.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                 perms::group_exec | perms::others_read | perms::others_exec);
    save_in_child();
    // Adds the owner bits to those already set instead of replacing them.
    std::filesystem::permissions(dir.path(), perms::owner_all, std::filesystem::perm_options::add);
    EXPECT_EQ(read_bytes(settings_path()), old_contents);
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.ini"}));
}

// A full disk, as a file-size limit that the new contents run into.
TEST_F(SettingsSaveFailure, WriteFailingPartWayLeavesTheOldFile) {
    std::filesystem::permissions(dir.path(), perms::all);
    std::filesystem::permissions(settings_path(), perms::all & ~(perms::owner_exec | perms::group_exec | perms::others_exec));
    const int status = run_in_child([this] {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes over the old size: the backup copy of the old file fits, the larger contents
        // of the filled state do not.
        const rlimit limit{old_contents.size() + 10, old_contents.size() + 10};
        // Exit status 3 tells a failed limit apart from 2, a failed change of user.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        save_from(state, moved_position);
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read_bytes(settings_path()), old_contents);
    EXPECT_EQ(read_bytes(backup_path()), old_contents);
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini"}));
}

// A full disk during the backup copy leaves the old backup whole, never an empty one.
TEST_F(SettingsSaveFailure, BackupCopyFailingPartWayLeavesTheOldBackup) {
    std::filesystem::permissions(dir.path(), perms::all);
    // Over 4096 bytes against a limit of 1024, so the backup copy fails part-way through.
    const std::string large_settings = old_contents + std::string(4096, 'x');
    write_bytes(settings_path(), large_settings);
    write_bytes(backup_path(), "the old backup");
    const int status = run_in_child([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        save_from(state, moved_position);
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read_bytes(backup_path()), "the old backup");
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini"}));
}

TEST_F(SettingsSaveFailure, WritableFileIsReplacedByTheSameChild) {
    // The set-up of the failure cases, with write permission, does save: the failures above
    // come from the permissions, not from the child.
    std::filesystem::permissions(dir.path(), perms::all);
    std::filesystem::permissions(settings_path(), perms::all & ~(perms::owner_exec | perms::group_exec | perms::others_exec));
    save_in_child();
    EXPECT_NE(read_bytes(settings_path()), old_contents);
    EXPECT_EQ(read_bytes(backup_path()), old_contents);
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini", "Tavilune.rows"}));
}

}  // namespace
}  // namespace tavilune
