/*
 * Tests BarEdits, which applies drops, drags and undo or redo to the slot table, records each
 * change through the session and tells the bar what to repaint. Each test builds an Edited
 * fixture: a session opened from a recovery file holding the chosen buttons, a logging bar and an
 * icon extractor, all kept in memory. The bar's call log shows what an edit drew or told. The
 * count of recovery-file writes that MemoryStorage logs shows whether the edit was recorded as one
 * step.
 */
#include "core/session/bar_edits.h"

#include "core/model/recovery_text.h"
#include "memory_storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::MemoryStorage;

// Stands in for the bar window: shows a chosen row and logs what it is asked to draw and
// tell, as plain text.
class LoggingBar final : public EditedBar {
public:
    // Each drawing call is logged by name only, so tests compare the exact order of calls.
    void draw_buttons() override { calls.push_back("draw_buttons"); }
    void draw_interior() override { calls.push_back("draw_interior"); }
    void show_icons() override { calls.push_back("show_icons"); }
    void resize_form() override { calls.push_back("resize_form"); }
    void set_background_colour(ColourValue) override { calls.push_back("set_background_colour"); }
    // Always reports the button face colour, whatever set_background_colour was given.
    ColourValue background_colour() const override { return button_face; }
    void show_layout() override { calls.push_back("show_layout"); }
    void show_trial_layout(const BarLayout&) override { calls.push_back("show_trial_layout"); }
    // The row a test chooses. The drop and drag cases show a column mapping to slot row offset
    // plus column, e.g. row 30, column 0 is slot 30.
    int row_offset() const override { return shown_row_offset; }
    BarPosition bar_position() const override { return {}; }
    // Logs column and caption in the form notice_of builds, so a test can compare the whole
    // notice.
    void show_notice(int column, const std::string& caption) override {
        calls.push_back("notice " + std::to_string(column) + ": " + caption);
    }
    // Logs the slots in the order given; an empty list logs just "changed slots", as the layout
    // undo shows.
    void show_changed_slots(const std::vector<int>& changed) override {
        std::string call = "changed slots";
        for (const int slot : changed) call += " " + std::to_string(slot);
        calls.push_back(call);
    }

    int shown_row_offset = 0;
    std::vector<std::string> calls;
};

// Every file has an icon, told apart by the file it came from; the empty name has none.
class FileIcons final : public IconExtractor {
public:
    // Answers yes for any file.
    bool names_icon_source(const std::string&) override { return true; }
    // Hands out one shared image per file name, made on first request, so a test can check that a
    // button holds the very handle for its file. An empty name gives null.
    IconHandle extract(const std::string& file, int) override {
        if (file.empty()) return nullptr;
        auto& icon = icons[file];
        if (!icon) icon = std::make_shared<IconImage>();
        return icon;
    }
    std::map<std::string, IconHandle> icons;
};

// The two calls a slot repaint makes, in this order; drops, drags, undo and redo all start with
// them.
const std::vector<std::string> repainted{"draw_interior", "show_icons"};

// Builds the log line LoggingBar writes for a notice at this column.
std::string notice_of(int column, const std::string& text) { return "notice " + std::to_string(column) + ": " + text; }

// Each item's command is a /home/user path ending in its name, which is also the key FileIcons
// files its image under.
std::vector<Slot> items(const std::vector<std::string>& names) {
    std::vector<Slot> dropped;
    for (const std::string& name : names) {
        Slot slot;
        slot.command = "/home/user/" + name;
        slot.name = name;
        dropped.push_back(slot);
    }
    return dropped;
}

// A session taken up with the bar's buttons holding the named programs, the bar showing
// the row at `row_offset`, and the edits on them.
class Edited final {
public:
    // Writes the starting state as the recovery file so the session opens with these buttons. It
    // then clears storage.done so records() counts only writes made by the test's own edits.
    explicit Edited(const std::map<int, std::string>& buttons = {}, int row_offset = 0) {
        AppState initial;
        for (const auto& [slot, name] : buttons) {
            Slot& held = initial.slot_table[static_cast<std::size_t>(slot)];
            held.command = "/usr/bin/" + name;
            held.name = name;
        }
        storage.files["Tavilune.recover"] = recovery_text(initial, BarPosition{});
        session.open();
        session.started(BarPosition{});
        bar.shown_row_offset = row_offset;
        storage.done.clear();
    }

    std::string name_of(int slot) const { return state.slot_table[static_cast<std::size_t>(slot)].name; }
    // How often a change was recorded: each record of a new state writes the recovery file.
    int records() const {
        return static_cast<int>(std::count(storage.done.begin(), storage.done.end(), recovery_written));
    }
    // Clears both logs between cases that share one fixture, so each case starts from zero calls
    // and zero records.
    void forget_calls() {
        bar.calls.clear();
        storage.done.clear();
    }

    // The exact text MemoryStorage logs for a write of the recovery file; records() counts whole
    // matches of it.
    static constexpr const char* recovery_written = "replace Tavilune.recover like Tavilune.ini";

    MemoryStorage storage;
    AppState state;
    // Members are built in declaration order, so storage and state exist before the session takes
    // them, and all four exist before edits does.
    Session session{state, storage};
    LoggingBar bar;
    FileIcons icons;
    BarEdits edits{state, session, bar, icons, "/opt/tavilune/tavilune"};
};

// The first item always takes the slot under the pointer, replacing a held button with a notice
// over that column. Later items go only to empty slots after it in the same row. For example, row
// 0, column 7, items a to d: a goes to 7, 8 is held and passed over, b takes 9, and c and d are
// lost at the row's end, so slot 10 stays empty.
TEST(BarEdits, ADropFillsTheButtonUnderThePointerAndTheEmptyOnesAfterItInItsRow) {
    const struct {
        const char* what;
        std::map<int, std::string> buttons;
        int row_offset;
        int column;
        std::vector<std::string> dropped;
        std::map<int, std::string> names_after;  // the slots the drop may touch
        std::vector<std::string> notices;
    } cases[] = {
        {"one item on an empty button", {}, 0, 4, {"a"}, {{4, "a"}, {5, ""}}, {}},
        {"one item replaces a button, which the notice names",
         {{4, "Editor"}},
         0,
         4,
         {"a"},
         {{4, "a"}},
         {notice_of(4, "Replaced \"Editor\" (Ctrl+Z to undo)")}},
        {"several items pass over the buttons held and stop at the row's end",
         {{8, "Kept"}},
         0,
         7,
         {"a", "b", "c", "d"},
         {{7, "a"}, {8, "Kept"}, {9, "b"}, {10, ""}},
         {}},
        {"several items on a row of its own",
         {{31, "Kept"}},
         30,
         0,
         {"a", "b", "c"},
         {{30, "a"}, {31, "Kept"}, {32, "b"}, {33, "c"}, {0, ""}},
         {}},
        {"on the last button, one item only", {}, 90, 9, {"a", "b"}, {{99, "a"}, {0, ""}}, {}},
        {"an empty row, every button filled in order",
         {},
         50,
         0,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
         {{50, "a"}, {59, "j"}, {60, ""}},
         {}},
    };
    for (const auto& c : cases) {
        Edited edited(c.buttons, c.row_offset);
        edited.edits.drop(c.column, items(c.dropped));
        // names_after also lists slots just past the row, such as 10, 60 and 0, to show that
        // nothing spills into the next row or wraps round from slot 99.
        for (const auto& [slot, name] : c.names_after)
            EXPECT_EQ(edited.name_of(slot), name) << c.what << ", slot " << slot;
        // Every drop repaints first and tells any notice after; however many items it places, the
        // drop is one record.
        std::vector<std::string> calls = repainted;
        calls.insert(calls.end(), c.notices.begin(), c.notices.end());
        EXPECT_THAT(edited.bar.calls, ElementsAreArray(calls)) << c.what;
        EXPECT_EQ(edited.records(), 1) << c.what;
    }
}

TEST(BarEdits, ADroppedButtonGetsTheIconOfWhatItOpens) {
    Edited edited({{2, "Editor"}});
    edited.state.slot_table[2].icon_handle = std::make_shared<IconImage>();
    edited.edits.drop(2, items({"notes.txt"}));
    // The button takes the extractor's image for the dropped command and drops the handle it held
    // before.
    EXPECT_EQ(edited.state.slot_table[2].icon_handle, edited.icons.icons.at("/home/user/notes.txt"));
}

TEST(BarEdits, ADropBesideTheButtonsOrOfNothingChangesNothing) {
    Edited edited({{0, "Editor"}});
    const struct {
        const char* what;
        int column;
        std::vector<std::string> dropped;
    } cases[] = {
        {"past the last button", 10, {"a"}},
        {"before the first", -1, {"a"}},
        {"no items", 3, {}},
    };
    // Columns run 0 to 9, so 10 and -1 miss the buttons. Either, or an empty item list, leaves the
    // bar and the history untouched.
    for (const auto& c : cases) {
        edited.forget_calls();
        edited.edits.drop(c.column, items(c.dropped));
        EXPECT_THAT(edited.bar.calls, IsEmpty()) << c.what;
        EXPECT_EQ(edited.records(), 0) << c.what;
    }
    EXPECT_EQ(edited.name_of(0), "Editor");
}

// Dropping on a held button swaps the two slots, and dropping on an empty one moves the slot
// there. Letting go away from the bar empties the slot. The removal notice appears only when that
// slot's row is shown, at column slot minus row, e.g. 21 - 20 = 1. Each outcome is one record.
TEST(BarEdits, ADragEndMovesTheSlotsAndTellsOfAButtonLetGoAwayFromTheBar) {
    const struct {
        const char* what;
        int row_shown;
        DragEnd end;
        int from;
        std::optional<int> to;
        std::map<int, std::string> names_after;
        std::vector<std::string> calls;
    } cases[] = {
        {"dropped on another button: the two swap",
         20,
         DragEnd::on_the_bar,
         21,
         26,
         {{21, "Browser"}, {26, "Editor"}},
         repainted},
        {"dropped on an empty button: it moves there",
         20,
         DragEnd::on_the_bar,
         21,
         24,
         {{21, ""}, {24, "Editor"}},
         repainted},
        {"let go away from the bar: emptied, over its own column",
         20,
         DragEnd::away,
         21,
         std::nullopt,
         {{21, ""}, {26, "Browser"}},
         {"draw_interior", "show_icons", notice_of(1, "Removed \"Editor\" (Ctrl+Z to undo)")}},
        {"let go away from the bar from a row not shown: emptied, nothing told over another button",
         40,
         DragEnd::away,
         26,
         std::nullopt,
         {{26, ""}},
         repainted},
    };
    for (const auto& c : cases) {
        Edited edited({{21, "Editor"}, {26, "Browser"}}, c.row_shown);
        edited.edits.carried(c.end, c.from, c.to);
        for (const auto& [slot, name] : c.names_after)
            EXPECT_EQ(edited.name_of(slot), name) << c.what << ", slot " << slot;
        EXPECT_THAT(edited.bar.calls, ElementsAreArray(c.calls)) << c.what;
        EXPECT_EQ(edited.records(), 1) << c.what;
    }
}

TEST(BarEdits, ADragEndThatMovesNothingShowsAndRecordsNothing) {
    Edited edited({{1, "Editor"}, {6, "Browser"}});
    const struct {
        const char* what;
        DragEnd end;
        int from;
        std::optional<int> to;
    } cases[] = {
        {"dropped on its own button", DragEnd::on_the_bar, 1, 1},
        {"dropped on the bar beside the buttons", DragEnd::on_the_bar, 1, std::nullopt},
        {"taken by another program", DragEnd::taken, 1, std::nullopt},
        {"given up", DragEnd::cancelled, 1, std::nullopt},
        {"from no slot", DragEnd::away, -1, std::nullopt},
        {"from past the last slot", DragEnd::away, slot_count, std::nullopt},
        {"onto no slot", DragEnd::on_the_bar, 1, slot_count},
    };
    // A drag that lands on its own slot or on no slot, is taken or cancelled, or names a slot
    // outside 0 to slot_count - 1 changes nothing, so it neither draws nor records.
    for (const auto& c : cases) {
        edited.forget_calls();
        edited.edits.carried(c.end, c.from, c.to);
        EXPECT_THAT(edited.bar.calls, IsEmpty()) << c.what;
        EXPECT_EQ(edited.records(), 0) << c.what;
    }
    EXPECT_EQ(edited.name_of(1), "Editor");
    EXPECT_EQ(edited.name_of(6), "Browser");
}

TEST(BarEdits, UndoAndRedoRepaintTheSlotsAndShowTheirRow) {
    Edited edited({{4, "Editor"}});
    edited.edits.drop(4, items({"a"}));
    // The shown row no longer holds slot 4, yet undo still reports slot 4 through
    // show_changed_slots.
    edited.bar.shown_row_offset = 30;  // the user went on to another row
    edited.forget_calls();

    // Undo writes the recovery file once, like any record, and redo does the same.
    edited.edits.step_history(HistoryStep::undo);
    EXPECT_EQ(edited.name_of(4), "Editor");
    EXPECT_THAT(edited.bar.calls, ElementsAre("draw_interior", "show_icons", "changed slots 4"));
    EXPECT_EQ(edited.records(), 1);

    edited.forget_calls();
    edited.edits.step_history(HistoryStep::redo);
    EXPECT_EQ(edited.name_of(4), "a");
    EXPECT_THAT(edited.bar.calls, ElementsAre("draw_interior", "show_icons", "changed slots 4"));
    EXPECT_EQ(edited.records(), 1);
}

TEST(BarEdits, UndoingTheLayoutShowsTheWholeBarAnew) {
    Edited edited;
    edited.state.layout.button_size = 35;
    // record_change stores the state as one step after the test changed the layout directly.
    edited.edits.record_change();  // the bar-settings dialog's OK
    edited.forget_calls();

    // Undo restores the default size and asks for show_layout in place of the slot repaint,
    // followed by an empty list of changed slots.
    edited.edits.step_history(HistoryStep::undo);
    EXPECT_EQ(edited.state.layout.button_size, BarLayout{}.button_size);
    EXPECT_THAT(edited.bar.calls, ElementsAre("show_layout", "changed slots"));
    edited.forget_calls();
    edited.edits.step_history(HistoryStep::redo);
    EXPECT_EQ(edited.state.layout.button_size, 35);
    EXPECT_THAT(edited.bar.calls, ElementsAre("show_layout", "changed slots"));
}

TEST(BarEdits, WithNoStepToTakeNothingHappens) {
    Edited edited({{4, "Editor"}});
    // Nothing has been done since the session opened, so neither undo nor redo has a step to take,
    // and neither draws nor writes.
    for (const HistoryStep step : {HistoryStep::undo, HistoryStep::redo}) {
        edited.edits.step_history(step);
        EXPECT_THAT(edited.bar.calls, IsEmpty());
        EXPECT_EQ(edited.records(), 0);
    }
    EXPECT_EQ(edited.name_of(4), "Editor");
}

// A dialog's OK repaints through the dialog itself; the edits only record it.
TEST(BarEdits, AChangeTheBarShowsAlreadyIsRecordedAsOneStep) {
    Edited edited;
    edited.state.slot_table[3].command = "/usr/bin/editor";
    // record_change draws nothing itself and adds one step, which undo then takes back, emptying
    // slot 3 again.
    edited.edits.record_change();
    EXPECT_THAT(edited.bar.calls, IsEmpty());
    EXPECT_EQ(edited.records(), 1);

    edited.edits.step_history(HistoryStep::undo);
    EXPECT_TRUE(is_empty(edited.state.slot_table[3]));
}

}  // namespace
}  // namespace tavilune
