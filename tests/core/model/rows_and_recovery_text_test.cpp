/*
 * Tests the rows text, which holds the slots from stored_slot_count up to slot_count at six lines
 * each. It also tests the recovery text, which is the settings text followed by the rows text.
 * Reading rows keeps every good line and reports salvaged when a value is bad or lines are
 * missing, while reading recovery is all or nothing. The support fixture supplies filled_state,
 * moved_position and the line helpers.
 */
#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"

#include "support/settings_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tavilune {
namespace {

using testing::expect_same_slots;
using testing::join_lines;
using testing::moved_position;
using testing::split_lines;

// Every slot of rows 2 to 10 with fields of its own, so a shifted line shows.
AppState state_with_rows() {
    // Each field varies with k, so a line read into the wrong slot or field shows up. Every
    // seventh command is empty and every third slot has an icon file. Icon numbers run up from -40
    // for slot 10, so negative numbers are written too.
    AppState state = testing::filled_state();
    for (int k = stored_slot_count; k < slot_count; ++k) {
        Slot& slot = state.slot_table[static_cast<std::size_t>(k)];
        const std::string n = std::to_string(k);
        slot.command = k % 7 == 0 ? "" : "/opt/app" + n;
        slot.name = "Row slot " + n;
        slot.icon_file = k % 3 == 0 ? "/icons/" + n + ".ico" : "";
        slot.icon_number = static_cast<std::int16_t>(k - 50);
        slot.start_in = "/home/" + n;
        slot.argument = "--n=" + n;
    }
    return state;
}

TEST(RowsText, HoldsSlotsTenToNinetyNineInSixLinesEachAndNothingElse) {
    const AppState written = state_with_rows();
    const std::string text = rows_text(written);
    const auto lines = split_lines(text);
    ASSERT_EQ(lines.size(), 540u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], "/opt/app10");
    EXPECT_EQ(lines[1], "Row slot 10");
    EXPECT_EQ(lines[3], "-40");
    EXPECT_EQ(lines[539], "--n=99");

    AppState read;
    ASSERT_EQ(read_rows_text(text, read), SettingsReading::whole);
    expect_same_slots(read, written, stored_slot_count, slot_count);
    // Slot 0 lies below the rows, so reading them leaves it empty.
    EXPECT_TRUE(read.slot_table[0].command.empty());
}

TEST(RowsText, ABadValueOrAMissingLineCostsOnlyItself) {
    const AppState written = state_with_rows();
    const auto lines = split_lines(rows_text(written));
    auto bad_number = lines;
    bad_number[6 * 41 + 3] = "many";  // slot 51's icon number, 1 as written
    const struct {
        const char* what;
        std::string text;
        std::int16_t slot_51_icon_number;
        const char* slot_99_argument;
    } cases[] = {
        {"a letter in an icon number", join_lines(bad_number), 0, "--n=99"},
        {"the last line missing", join_lines(std::vector<std::string>(lines.begin(), lines.end() - 1)), 1, ""},
    };
    // A bad number becomes 0 without shifting later lines, so slot 51's start-in and all of slot
    // 99 still read. A missing last line leaves only slot 99's argument empty.
    for (const auto& c : cases) {
        AppState read;
        EXPECT_EQ(read_rows_text(c.text, read), SettingsReading::salvaged) << c.what;
        expect_same_slots(read, written, stored_slot_count, 51);
        EXPECT_EQ(read.slot_table[51].icon_number, c.slot_51_icon_number) << c.what;
        EXPECT_EQ(read.slot_table[51].start_in, "/home/51") << c.what;
        EXPECT_EQ(read.slot_table[99].argument, c.slot_99_argument) << c.what;
        EXPECT_EQ(read.slot_table[99].start_in, "/home/99") << c.what;
    }
    AppState read;
    EXPECT_EQ(read_rows_text("", read), SettingsReading::empty);
}

TEST(RecoveryText, IsTheSettingsFileThenTheRowsAndReadsBackWhole) {
    const AppState written = state_with_rows();
    const std::string text = recovery_text(written, moved_position);
    EXPECT_EQ(text, settings_text(written, moved_position) + rows_text(written));

    AppState read;
    BarPosition position;
    ASSERT_TRUE(read_recovery_text(text, read, position));
    expect_same_slots(read, written, 0, slot_count);
    EXPECT_FLOAT_EQ(position.bar_left, moved_position.bar_left);
    EXPECT_FLOAT_EQ(position.bar_top, moved_position.bar_top);
    EXPECT_EQ(read.layout.bar_color_text, written.layout.bar_color_text);
}

TEST(RecoveryText, AnythingShortOfWholeChangesNothing) {
    const std::string text = recovery_text(state_with_rows(), moved_position);
    // Cuts at nothing, at half, and just before the final argument line; each must leave both the
    // state and the position as they were.
    for (const std::size_t keep : {std::size_t{0}, text.size() / 2, text.size() - std::string("--n=99\r\n").size()}) {
        AppState read;
        read.slot_table[5].name = "kept";
        BarPosition position{1, 2};
        EXPECT_FALSE(read_recovery_text(text.substr(0, keep), read, position)) << keep;
        EXPECT_EQ(read.slot_table[5].name, "kept");
        EXPECT_FLOAT_EQ(position.bar_left, 1);
    }
}

}  // namespace
}  // namespace tavilune
