#include "core/session/session.h"
#include "core/session/settings_files.h"
#include "os/win32/folder_storage.h"

#include "support/settings_fixture.h"
#include "support/temporary_directory.h"
#include "wide_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavilune {
namespace {

using testing::expect_same_slots;
using testing::filled_state;
using testing::moved_position;
using testing::read_bytes;
using testing::split_lines;
using testing::TemporaryDirectory;
using testing::utf8_folder;
using testing::write_bytes;

// The life of a settings folder on Windows, through the core's session: what one start saves
// and records, the next takes up.
class SessionOnWindows : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    WindowsFolderStorage storage{utf8_folder(dir.path())};
};

TEST_F(SessionOnWindows, TheExitHintsSaveWritesSixtySevenLinesAndTheNextStartReadsThem) {
    write_bytes(dir.path() / settings_file_name, "an older file\r\n");
    AppState written = filled_state();
    Session first(written, storage);
    first.open();
    written = filled_state();
    first.started(moved_position);
    const LifeOutcome outcome = first.handle(LifeEvent::exit_hint_save, moved_position);
    EXPECT_TRUE(outcome.end);
    EXPECT_EQ(outcome.exit_status, 0);

    const std::string saved = read_bytes(dir.path() / settings_file_name);
    EXPECT_EQ(split_lines(saved).size(), 67u);
    EXPECT_TRUE(saved.ends_with("\r\n"));
    // A file of one line does not read whole: it is kept as it was, and never becomes the
    // backup.
    EXPECT_EQ(read_bytes(dir.path() / damaged_file_name), "an older file\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / backup_file_name));

    AppState read;
    Session next(read, storage);
    const Opened opened = next.open();
    EXPECT_EQ(opened.source, StartSource::files);
    EXPECT_FLOAT_EQ(opened.position.bar_left, moved_position.bar_left);
    EXPECT_FLOAT_EQ(opened.position.bar_top, moved_position.bar_top);
    expect_same_slots(read, written, 0, 10);
    EXPECT_EQ(read.layout.bar_color_text, written.layout.bar_color_text);
}

// A session killed after a change comes back whole from the recovery file; a normal ending
// removes it.
TEST_F(SessionOnWindows, AChangeRecordedBeforeAKillComesBackAtTheNextStart) {
    AppState state;
    {
        Session killed(state, storage);
        killed.started(killed.open().position);
        state.slot_table[0].command = "C:\\Windows\\notepad.exe";
        state.slot_table[42].name = "row five";
        killed.record_change(moved_position);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / recovery_file_name));
    AppState taken_up;
    Session next(taken_up, storage);
    const Opened opened = next.open();
    EXPECT_EQ(opened.source, StartSource::recovery);
    EXPECT_EQ(taken_up.slot_table[0].command, "C:\\Windows\\notepad.exe");
    EXPECT_EQ(taken_up.slot_table[42].name, "row five");
    next.started(opened.position);
    EXPECT_TRUE(next.handle(LifeEvent::window_closed, opened.position).end);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / recovery_file_name));
    EXPECT_EQ(split_lines(read_bytes(dir.path() / settings_file_name))[0], "C:\\Windows\\notepad.exe");
}

}  // namespace
}  // namespace tavilune
