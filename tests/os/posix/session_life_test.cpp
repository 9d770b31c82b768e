#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "os/posix/replace_file.h"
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

namespace fs = std::filesystem;
using testing::filled_state;
using testing::moved_position;
using testing::output_of_child;
using testing::read_bytes;
using testing::TemporaryDirectory;
using testing::write_bytes;

// A first row whose slot 0 is named `name`.
AppState named_row(const std::string& name) {
    AppState state;
    state.slot_table[0].command = "/bin/true";
    state.slot_table[0].name = name;
    return state;
}

std::string what_ends(const LifeOutcome& outcome) {
    return std::to_string(outcome.exit_status) + "\n" + outcome.message;
}

class SessionLife : public ::testing::Test, public testing::SessionFolder {
protected:
    std::filesystem::path recovery_path() const { return dir.path() / "Tavilune.recover"; }
    std::string saved_name() const { return split_lines(read_bytes(settings_path())).at(1); }
    static std::vector<std::string> split_lines(const std::string& text) { return testing::split_lines(text); }
};

// A crash during a save left a temporary file; the next start takes up the session cut short
// and its ending still saves it and only then removes the recovery file.
TEST_F(SessionLife, ASessionTakenUpAfterACrashDuringASaveIsSavedAtItsEnd) {
    write_bytes(settings_path(), settings_text(named_row("OLD"), BarPosition{}));
    write_bytes(recovery_path(), recovery_text(named_row("RECOVERED"), BarPosition{}));
    write_bytes(dir.path() / ".Tavilune.ini.tmp", "half of a save");
    write_bytes(dir.path() / ".Tavilune.ini.Xy12Ab.tmp", "half of another");

    AppState running = fresh_state();
    ASSERT_EQ(open_into(running).source, StartSource::recovery);
    const LifeOutcome outcome = session->handle(LifeEvent::termination_signal, BarPosition{});
    EXPECT_TRUE(outcome.end);
    EXPECT_EQ(outcome.exit_status, 0) << outcome.message;
    EXPECT_EQ(saved_name(), "RECOVERED");
    EXPECT_EQ(files_in_dir(), (std::set<std::string>{"Tavilune.bak", "Tavilune.ini", "Tavilune.rows"}));
}

// Links, folders and files at the names the temporary files of earlier versions had turn
// neither saving, nor the backup, nor the recovery file off.
TEST_F(SessionLife, WhatStandsAtATemporaryNameTurnsNothingOff) {
    TemporaryDirectory elsewhere;
    write_bytes(elsewhere.path() / "kept", "kept");
    write_bytes(settings_path(), settings_text(named_row("OLD"), BarPosition{}));
    const auto obstruct = [&] {
        fs::create_symlink(elsewhere.path() / "kept", dir.path() / ".Tavilune.ini.tmp");
        fs::create_directory(dir.path() / ".Tavilune.bak.tmp");
        write_bytes(dir.path() / ".Tavilune.recover.tmp", "someone's");
    };
    obstruct();
    AppState running = fresh_state();
    open_into(running);
    obstruct();  // again, during the session
    running.slot_table[0].name = "NEW";
    session->record_change(BarPosition{});
    EXPECT_TRUE(fs::exists(recovery_path()));
    const LifeOutcome outcome = session->handle(LifeEvent::exit_hint_save, BarPosition{});
    EXPECT_EQ(outcome.exit_status, 0) << outcome.message;
    EXPECT_EQ(saved_name(), "NEW");
    EXPECT_EQ(testing::split_lines(read_bytes(backup_path())).at(1), "OLD");
    EXPECT_EQ(read_bytes(elsewhere.path() / "kept"), "kept");
    EXPECT_FALSE(fs::exists(recovery_path()));
}

// A settings file the user may write but not read holds settings all the same: it is never
// replaced by the defaults, and the ending says so and keeps the changes.
TEST_F(SessionLife, ASettingsFileThatCannotBeReadIsNeverReplaced) {
    const std::string original = settings_text(filled_state(), moved_position);
    write_bytes(settings_path(), original);
    fs::permissions(dir.path(), fs::perms::all);
    ASSERT_EQ(::chown(settings_path().c_str(), testing::nobody, testing::nogroup), 0);
    fs::permissions(settings_path(), fs::perms::owner_write);

    const std::string ending = output_of_child([this](int out) {
        AppState running = fresh_state();
        open_into(running);
        running.slot_table[0].name = "changed";
        session->record_change(BarPosition{});
        const std::string text = what_ends(session->handle(LifeEvent::exit_hint_save, BarPosition{}));
        [[maybe_unused]] const ssize_t written = ::write(out, text.data(), text.size());
    });
    fs::permissions(settings_path(), fs::perms::owner_all);
    EXPECT_EQ(read_bytes(settings_path()), original);
    EXPECT_FALSE(fs::exists(backup_path())) << "nothing to back up that could not be read";
    EXPECT_TRUE(ending.starts_with("1\n")) << ending;
    EXPECT_NE(ending.find(settings_path().string()), std::string::npos) << ending;
    EXPECT_NE(ending.find("cannot be read"), std::string::npos) << ending;
    EXPECT_NE(ending.find("come back at the next start"), std::string::npos) << ending;
    EXPECT_TRUE(fs::exists(recovery_path()));
}

// A folder that can no longer be written (a full disk behaves alike): the ending reports the
// failed save, the changes stay in the recovery file, and the next start takes them up.
TEST_F(SessionLife, AFailedSaveAtTheEndKeepsTheChangesForTheNextStart) {
    write_bytes(settings_path(), settings_text(named_row("OLD"), BarPosition{}));
    fs::permissions(dir.path(), fs::perms::all);
    ASSERT_EQ(::chown(dir.path().c_str(), testing::nobody, testing::nogroup), 0);

    const std::string ending = output_of_child([this](int out) {
        AppState running = fresh_state();
        open_into(running);
        running.slot_table[0].name = "CHANGED";
        session->record_change(BarPosition{});
        ::chmod(dir.path().c_str(), 0555);
        const std::string text = what_ends(session->handle(LifeEvent::window_closed, BarPosition{}));
        [[maybe_unused]] const ssize_t written = ::write(out, text.data(), text.size());
    });
    fs::permissions(dir.path(), fs::perms::all);
    EXPECT_TRUE(ending.starts_with("1\n")) << ending;
    EXPECT_NE(ending.find("Permission denied"), std::string::npos) << ending;
    EXPECT_NE(ending.find(recovery_path().string()), std::string::npos) << ending;
    EXPECT_EQ(saved_name(), "OLD");

    AppState next = fresh_state();
    EXPECT_EQ(open_into(next).source, StartSource::recovery);
    EXPECT_EQ(next.slot_table[0].name, "CHANGED");
}

// Copies and new files of a private settings folder are as private as the settings file.
TEST_F(SessionLife, EveryFileTakesThePermissionsOfTheFileItCopiesOrStandsFor) {
    write_bytes(settings_path(), settings_text(filled_state(), moved_position));
    write_bytes(dir.path() / "Tavilune.rows", rows_text(filled_state()));
    fs::permissions(settings_path(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir.path() / "Tavilune.rows", fs::perms::owner_read | fs::perms::owner_write);
    AppState running = fresh_state();
    open_into(running);
    running.slot_table[0].name = "changed";
    session->record_change(moved_position);
    ASSERT_FALSE(session->save(moved_position));
    for (const char* name : {"Tavilune.ini", "Tavilune.bak", "Tavilune.rows", "Tavilune.rows.bak", "Tavilune.recover"})
        EXPECT_EQ(file_mode((dir.path() / name).string()), 0600u) << name;
}

}  // namespace
}  // namespace tavilune
