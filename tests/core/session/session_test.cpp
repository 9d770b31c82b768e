/*
 * Checks Session, which ties an AppState to a settings folder through Storage. open removes
 * leftovers, then loads from a recovery file, the settings files, their backups or the defaults,
 * and reports any file it could not take. record_change writes a recovery file when the state
 * differs. handle saves and ends as the life event asks, and undo and redo step through the
 * changes made since started. Every test runs against MemoryStorage and checks the files left
 * behind, the operation log, or the notice and message texts.
 */
#include "core/session/session.h"

#include "core/model/recovery_text.h"
#include "core/model/settings_text.h"
#include "memory_storage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::MemoryStorage;

// at() throws when the file is absent, so a missing file fails the test instead of reading as
// empty.
AppState state_of_file(const MemoryStorage& folder, const std::string& file) {
    AppState read;
    BarPosition position;
    read_settings_text(folder.files.at(file), read, position);
    return read;
}

// Puts the same name in slots 0 and 42, so slot 0 shows which source was loaded.
AppState named_row(const std::string& name) {
    AppState state;
    state.slot_table[0].command = "/bin/true";
    state.slot_table[0].name = name;
    state.slot_table[42].command = "/bin/row5";
    state.slot_table[42].name = name;
    return state;
}

// The first line open must log. It names the settings, backup, damaged, rows, rows backup and
// recovery files.
const std::string all_leftovers =
    "remove leftovers of Tavilune.ini Tavilune.bak Tavilune.damaged Tavilune.rows Tavilune.rows.bak Tavilune.recover";

class SessionRules : public ::testing::Test {
protected:
    // started must follow open and take the position open read. undo has nothing to go back to
    // before it.
    Opened start() {
        const Opened opened = session.open();
        session.started(opened.position);
        return opened;
    }
    // Reads slot 0's name back from the settings file as saved.
    std::string saved_name() const { return state_of_file(storage, "Tavilune.ini").slot_table[0].name; }

    MemoryStorage storage;
    AppState state;
    // Declared after state and storage, so the references it takes are to members already built.
    Session session{state, storage};
};

TEST_F(SessionRules, OpeningAlwaysRemovesLeftoversFirstThenTakesTheFirstSourceThatHolds) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        StartSource source;
        std::string slot0_name;
        std::set<std::string> files_after;
    };
    const std::string recovered = recovery_text(named_row("RECOVERED"), BarPosition{});
    const std::string settings = settings_text(named_row("SETTINGS"), BarPosition{});
    // A recovery file wins over the settings file, and the settings file wins over its backup. An
    // empty file is passed over but left in place. A settings file 4 bytes short is salvaged, and
    // its original kept as "Tavilune.damaged". A recovery file cut to 100 bytes is renamed
    // ".unreadable" and the settings are loaded instead.
    const std::vector<Case> cases{
        {"nothing", {}, StartSource::defaults, "", {}},
        {"a settings file", {{"Tavilune.ini", settings}}, StartSource::files, "SETTINGS", {"Tavilune.ini"}},
        {"a recovery file wins", {{"Tavilune.ini", settings}, {"Tavilune.recover", recovered}}, StartSource::recovery,
         "RECOVERED", {"Tavilune.ini", "Tavilune.recover"}},
        {"an incomplete recovery file is set aside",
         {{"Tavilune.ini", settings}, {"Tavilune.recover", recovered.substr(0, 100)}}, StartSource::files, "SETTINGS",
         {"Tavilune.ini", "Tavilune.recover.unreadable"}},
        {"a salvaged settings file is kept as it was", {{"Tavilune.ini", settings.substr(0, settings.size() - 4)}},
         StartSource::files, "SETTINGS", {"Tavilune.ini", "Tavilune.damaged"}},
        {"an empty settings file", {{"Tavilune.ini", ""}}, StartSource::defaults, "", {"Tavilune.ini"}},
        {"no settings file but a backup", {{"Tavilune.bak", settings}}, StartSource::files, "SETTINGS",
         {"Tavilune.bak"}},
        {"an empty settings file and a backup", {{"Tavilune.ini", ""}, {"Tavilune.bak", settings}}, StartSource::files,
         "SETTINGS", {"Tavilune.ini", "Tavilune.bak"}},
        {"an empty backup is nothing to start from", {{"Tavilune.bak", ""}}, StartSource::defaults, "",
         {"Tavilune.bak"}},
        {"a damaged settings file is salvaged, not passed over for the backup",
         {{"Tavilune.ini", settings.substr(0, settings.size() - 4)}, {"Tavilune.bak", "old"}}, StartSource::files,
         "SETTINGS", {"Tavilune.ini", "Tavilune.bak", "Tavilune.damaged"}},
    };
    // Each case has its own folder and state, apart from the fixture's.
    for (const Case& c : cases) {
        MemoryStorage folder;
        folder.files = c.files;
        AppState opened_state;
        Session opening(opened_state, folder);
        EXPECT_EQ(opening.open().source, c.source) << c.name;
        // front() needs at least one entry; leftovers are removed before any file is read.
        EXPECT_EQ(folder.done.front(), all_leftovers) << c.name;
        EXPECT_EQ(opened_state.slot_table[0].name, c.slot0_name) << c.name;
        std::set<std::string> names;
        for (const auto& [name, bytes] : folder.files) names.insert(name);
        // Only names are compared, which shows what was renamed, copied or left behind.
        EXPECT_EQ(names, c.files_after) << c.name;
    }
}

// What the start has to tell, and only then: a file it could not take, or a backup it took
// instead of the file.
TEST_F(SessionRules, OpeningTellsOfEveryFileItCouldNotTakeAsItStood) {
    // Where several files were replaced by backups, their notices are joined by a newline,
    // settings first. A damaged rows file is named by its rows, "Rows 2 to 10".
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::set<std::string> unreadable;
        std::string notice;
    };
    const std::string recovered = recovery_text(named_row("RECOVERED"), BarPosition{});
    const std::string settings = settings_text(named_row("SETTINGS"), BarPosition{});
    const std::string rows = rows_text(named_row("SETTINGS"));
    const std::vector<Case> cases{
        {"all well", {{"Tavilune.ini", settings}, {"Tavilune.rows", rows}}, {}, ""},
        {"a recovery file taken up", {{"Tavilune.recover", recovered}}, {}, ""},
        {"nothing at all", {}, {}, ""},
        {"a recovery file that cannot be read",
         {{"Tavilune.ini", settings}, {"Tavilune.recover", recovered}},
         {"Tavilune.recover"},
         "The changes of the last session could not be taken up from \"/settings/Tavilune.recover\": Permission "
         "denied. It is kept as \"/settings/Tavilune.recover.unreadable\"."},
        {"an incomplete recovery file",
         {{"Tavilune.ini", settings}, {"Tavilune.recover", recovered.substr(0, 100)}},
         {},
         "The changes of the last session could not be taken up from \"/settings/Tavilune.recover\": it is "
         "incomplete or damaged. It is kept as \"/settings/Tavilune.recover.unreadable\"."},
        {"a missing settings file and rows file, with their backups",
         {{"Tavilune.bak", settings}, {"Tavilune.rows.bak", rows}},
         {},
         "\"/settings/Tavilune.ini\" was missing, so the bar started from its backup \"/settings/Tavilune.bak\".\n"
         "\"/settings/Tavilune.rows\" was missing, so the bar started from its backup "
         "\"/settings/Tavilune.rows.bak\"."},
        {"an empty settings file with its backup",
         {{"Tavilune.ini", ""}, {"Tavilune.bak", settings}},
         {},
         "\"/settings/Tavilune.ini\" was empty, so the bar started from its backup \"/settings/Tavilune.bak\"."},
        {"a rows file one line short",
         {{"Tavilune.ini", settings}, {"Tavilune.rows", rows.substr(0, rows.size() - 2)}},
         {},
         "Rows 2 to 10 could not all be read from \"/settings/Tavilune.rows\": it is incomplete or damaged. It is "
         "kept as \"/settings/Tavilune.rows.unreadable\"."},
    };
    for (const Case& c : cases) {
        MemoryStorage folder;
        folder.files = c.files;
        // Reads of these names fail with "Permission denied", and that reason must appear in the
        // notice.
        folder.unreadable = c.unreadable;
        AppState opened_state;
        Session opening(opened_state, folder);
        EXPECT_EQ(opening.open().notice, c.notice) << c.name;
    }
}

TEST_F(SessionRules, ARecoveryFileThatCannotBeReadIsKeptAndTheFilesAreTakenInstead) {
    storage.files["Tavilune.ini"] = settings_text(named_row("SETTINGS"), BarPosition{});
    storage.files["Tavilune.recover"] = recovery_text(named_row("RECOVERED"), BarPosition{});
    storage.unreadable.insert("Tavilune.recover");
    const Opened opened = start();
    EXPECT_EQ(opened.source, StartSource::files);
    EXPECT_EQ(state.slot_table[0].name, "SETTINGS");
    // The rename moves the bytes unchanged, so the recovered changes are still there under the new
    // name.
    EXPECT_EQ(storage.files.at("Tavilune.recover.unreadable"), recovery_text(named_row("RECOVERED"), BarPosition{}));
}

// The backup may be the last copy of the user's buttons: a file that does not read whole
// never takes its place, and the one it holds is what the next start can fall back on.
TEST_F(SessionRules, OnlyAFileThatReadsWholeBecomesTheBackup) {
    // Every case starts with a good backup. After one change and a save at exit, the backup
    // becomes the old file only if that file read whole. "thirty lines" is the first line followed
    // by 29 empty ones, and "a letter for a number" puts "x" where a "0" line was.
    const std::string good = settings_text(named_row("GOOD"), BarPosition{});
    const std::string good_rows = rows_text(named_row("GOOD"));
    const std::string current = settings_text(named_row("CURRENT"), BarPosition{});
    struct Case {
        const char* name;
        std::string settings;
        std::string rows;
        std::string backup_after;
        std::string rows_backup_after;
    };
    const std::vector<Case> cases{
        {"whole files", current, rows_text(named_row("CURRENT")), current, rows_text(named_row("CURRENT"))},
        {"empty files", "", "", good, good_rows},
        {"thirty lines", current.substr(0, current.find("\r\n", 0) + 2).append(std::string(29, '\n')), good_rows, good,
         good_rows},
        {"garbage", std::string(500, '\x7f'), std::string(500, '\x7f'), good, good_rows},
        {"a letter for a number", std::string(current).replace(current.find("\r\n0\r\n"), 5, "\r\nx\r\n"), good_rows,
         good, good_rows},
    };
    for (const Case& c : cases) {
        MemoryStorage folder;
        folder.files = {{"Tavilune.ini", c.settings},
                        {"Tavilune.bak", good},
                        {"Tavilune.rows", c.rows},
                        {"Tavilune.rows.bak", good_rows}};
        AppState running;
        Session life(running, folder);
        life.started(life.open().position);
        // A command that only the new save holds, so the next session shows whether the save was
        // found.
        running.slot_table[5].command = "/bin/changed";
        life.record_change(BarPosition{});
        // Status 0 means both the backup and the save went through.
        EXPECT_EQ(life.handle(LifeEvent::exit_hint_save, BarPosition{}).exit_status, 0) << c.name;
        EXPECT_EQ(folder.files.at("Tavilune.bak"), c.backup_after) << c.name;
        EXPECT_EQ(folder.files.at("Tavilune.rows.bak"), c.rows_backup_after) << c.name;

        // And the session after it still finds the buttons.
        AppState next;
        // This session reads files that are now whole, so its own save turns them into backups
        // that hold "/bin/changed".
        Session after(next, folder);
        after.started(after.open().position);
        EXPECT_EQ(next.slot_table[5].command, "/bin/changed") << c.name;
        EXPECT_EQ(after.handle(LifeEvent::exit_hint_save, BarPosition{}).exit_status, 0) << c.name;
        EXPECT_EQ(state_of_file(folder, "Tavilune.bak").slot_table[5].command, "/bin/changed") << c.name;
    }
}

// The settings file is copied to "Tavilune.bak" before it is replaced. A failed copy gives status
// 1, but the replace still happens.
TEST_F(SessionRules, ABackupThatCannotBeMadeIsAFailedSave) {
    storage.files["Tavilune.ini"] = settings_text(named_row("SETTINGS"), BarPosition{});
    start();
    storage.failing.insert("Tavilune.bak");
    const LifeOutcome outcome = session.handle(LifeEvent::exit_hint_save, BarPosition{});
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_NE(outcome.message.find("could not be saved to \"/settings/Tavilune.bak\": No space left on device"),
              std::string::npos)
        << outcome.message;
    EXPECT_EQ(saved_name(), "SETTINGS") << "the settings file is saved all the same";
}

TEST_F(SessionRules, AChangeIsRecordedOnlyWhenTheStateDiffersAndTakesTheSettingsFilesPermissions) {
    start();
    session.record_change(BarPosition{});
    // Only the leftovers line is logged, so an unchanged state writes nothing.
    EXPECT_TRUE(storage.done.size() == 1) << "nothing changed: nothing written";
    state.slot_table[3].command = "/bin/new";
    session.record_change(BarPosition{});
    session.record_change(BarPosition{});
    // Two records of one change write only once, and the write names the settings file as its
    // model.
    EXPECT_EQ(storage.done.back(), "replace Tavilune.recover like Tavilune.ini");
    EXPECT_EQ(storage.done.size(), 2u);
    EXPECT_EQ(storage.files.at("Tavilune.recover"), recovery_text(state, BarPosition{}));
}

// Every ending and a checkpoint, with what is saved and whether the recovery file stays.
TEST_F(SessionRules, EndingsSaveAsAskedAndRemoveTheRecoveryFileOnlyOnceTheSaveIsWhole) {
    // The table runs every ending and a checkpoint. A discard still removes the recovery file,
    // because the session ends. A checkpoint saves but keeps the recovery file.
    struct Case {
        const char* name;
        LifeEvent event;
        bool saves;
        bool ends;
    };
    const Case cases[] = {
        {"exit hint, left", LifeEvent::exit_hint_save, true, true},
        {"exit hint, right, confirmed", LifeEvent::exit_hint_discard, false, true},
        {"window closed", LifeEvent::window_closed, true, true},
        {"SIGTERM", LifeEvent::termination_signal, true, true},
        {"logout", LifeEvent::session_end, true, true},
        {"checkpoint", LifeEvent::session_checkpoint, true, false},
    };
    for (const Case& c : cases) {
        MemoryStorage folder;
        folder.files["Tavilune.ini"] = settings_text(named_row("OLD"), BarPosition{});
        AppState running;
        Session life(running, folder);
        life.started(life.open().position);
        running.slot_table[0].name = "NEW";
        life.record_change(BarPosition{});
        // Each event comes after one recorded change, so a save must hold "NEW". Status 0 and an
        // empty message mean nothing failed.
        const LifeOutcome outcome = life.handle(c.event, BarPosition{});
        EXPECT_EQ(outcome.end, c.ends) << c.name;
        EXPECT_EQ(outcome.exit_status, 0) << c.name;
        EXPECT_EQ(outcome.message, "") << c.name;
        AppState saved;
        BarPosition position;
        read_settings_text(folder.files.at("Tavilune.ini"), saved, position);
        EXPECT_EQ(saved.slot_table[0].name, c.saves ? "NEW" : "OLD") << c.name;
        EXPECT_EQ(folder.files.contains("Tavilune.recover"), !c.ends) << c.name;
    }
}

TEST_F(SessionRules, AFailedSaveAtTheEndKeepsTheRecoveryFileAndSaysWhereTheChangesAre) {
    start();
    state.slot_table[0].name = "NEW";
    session.record_change(BarPosition{});
    storage.failing.insert("Tavilune.ini");
    // The position given here is written into the recovery file, so the kept changes include where
    // the bar stood.
    const LifeOutcome outcome = session.handle(LifeEvent::exit_hint_save, BarPosition{135, 2400});
    EXPECT_TRUE(outcome.end);
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.message,
              "The settings could not be saved to \"/settings/Tavilune.ini\": No space left on device.\n"
              "Your changes are kept in \"/settings/Tavilune.recover\" and come back at the next start.");
    EXPECT_EQ(storage.files.at("Tavilune.recover"), recovery_text(state, BarPosition{135, 2400}));
    // A second ending signal, after the first ending, does not end again.
    EXPECT_EQ(session.handle(LifeEvent::termination_signal, BarPosition{}).end, false) << "ending already";
}

// No change was recorded, so handle itself tries to keep the changes in the recovery file, and
// that write fails too.
TEST_F(SessionRules, AFailedSaveSaysSoEvenWhenTheChangesCannotBeKeptEither) {
    start();
    state.slot_table[0].name = "NEW";
    storage.failing = {"Tavilune.ini", "Tavilune.recover"};
    const LifeOutcome outcome = session.handle(LifeEvent::window_closed, BarPosition{});
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_NE(outcome.message.find("could not be kept in \"/settings/Tavilune.recover\" either"), std::string::npos)
        << outcome.message;
}

// Nothing changed, so a failed rows write loses nothing, and the message says so.
TEST_F(SessionRules, AFailedSaveWithNothingChangedSaysThatNothingIsLost) {
    start();
    storage.failing.insert("Tavilune.rows");
    const LifeOutcome outcome = session.handle(LifeEvent::exit_hint_save, BarPosition{});
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_NE(outcome.message.find("/settings/Tavilune.rows"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("nothing is lost"), std::string::npos) << outcome.message;
}

// A settings file that could not be read at open starts the defaults and gets no ".damaged" copy.
// At the end it is neither replaced nor backed up, but the rows file is still written.
TEST_F(SessionRules, AnUnreadableSettingsFileIsNeverReplacedAndTheEndingSaysWhy) {
    storage.files["Tavilune.ini"] = "the user's settings";
    storage.unreadable.insert("Tavilune.ini");
    EXPECT_EQ(start().source, StartSource::defaults);
    EXPECT_FALSE(storage.files.contains("Tavilune.damaged"));
    const LifeOutcome outcome = session.handle(LifeEvent::exit_hint_save, BarPosition{});
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(storage.files.at("Tavilune.ini"), "the user's settings");
    EXPECT_FALSE(storage.files.contains("Tavilune.bak"));
    EXPECT_NE(outcome.message.find("cannot be read (Permission denied), so it is not replaced"), std::string::npos)
        << outcome.message;
    EXPECT_TRUE(storage.files.contains("Tavilune.rows")) << "the rows are saved all the same";
}

// A failed checkpoint reports the failure but does not end the session.
TEST_F(SessionRules, ACheckpointThatFailsGoesOnAndSaysWhy) {
    start();
    storage.failing.insert("Tavilune.ini");
    const LifeOutcome outcome = session.handle(LifeEvent::session_checkpoint, BarPosition{});
    EXPECT_FALSE(outcome.end);
    EXPECT_NE(outcome.message, "");
}

// The third argument is a second folder, read for settings when the session's own folder has none.
// Writes go only to the session's own folder. seed.done being empty shows that the seed's
// leftovers are not removed either.
TEST_F(SessionRules, AnOlderInstallationsFileIsTheStartingPointAndIsNeverWritten) {
    MemoryStorage seed;
    seed.files["Tavilune.ini"] = settings_text(named_row("SHARED"), BarPosition{});
    Session seeded(state, storage, &seed);
    EXPECT_EQ(seeded.open().source, StartSource::files);
    EXPECT_EQ(state.slot_table[0].name, "SHARED");
    state.slot_table[0].name = "MINE";
    EXPECT_EQ(seeded.handle(LifeEvent::exit_hint_save, BarPosition{}).exit_status, 0);
    EXPECT_EQ(saved_name(), "MINE");
    EXPECT_TRUE(seed.done.empty());

    MemoryStorage own_file_wins;
    own_file_wins.files["Tavilune.ini"] = settings_text(named_row("OWN"), BarPosition{});
    AppState second;
    Session later(second, own_file_wins, &seed);
    // The session's own settings file takes precedence over the seed.
    later.open();
    EXPECT_EQ(second.slot_table[0].name, "OWN");
}

TEST_F(SessionRules, FallingBackToTheDefaultsKeepsRowsTwoToTen) {
    storage.files["Tavilune.ini"] = settings_text(named_row("SETTINGS"), BarPosition{});
    AppState rows;
    rows.slot_table[42].command = "/bin/row5";
    storage.files["Tavilune.rows"] = rows_text(rows);
    session.open();
    // The defaults set bar_left to 135 here, and slot 42, loaded from the rows file, must be kept.
    const BarPosition position = session.fall_back_to_defaults();
    EXPECT_FLOAT_EQ(position.bar_left, 135);
    EXPECT_EQ(state.slot_table[0].command, "");
    EXPECT_EQ(state.slot_table[0].name, "SETTINGS") << "only command and icon file are emptied";
    EXPECT_EQ(state.slot_table[42].command, "/bin/row5");
}

TEST_F(SessionRules, UndoAndRedoGoBackToTheStartAndAreRecordedLikeAnyChange) {
    storage.files["Tavilune.ini"] = settings_text(named_row("SETTINGS"), BarPosition{});
    start();
    state.slot_table[0].name = "EDITED";
    session.record_change(BarPosition{});
    AppState recovered;
    BarPosition position;

    // The undo writes the recovery file just like a change, so that file now holds "SETTINGS"
    // again.
    const std::optional<StateChange> undone = session.undo(BarPosition{});
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->changed_slots, std::vector<int>{0});
    EXPECT_EQ(state.slot_table[0].name, "SETTINGS");
    ASSERT_TRUE(read_recovery_text(storage.files.at("Tavilune.recover"), recovered, position));
    EXPECT_EQ(recovered.slot_table[0].name, "SETTINGS");
    EXPECT_FALSE(session.undo(BarPosition{})) << "nothing before the session's start";

    // The redo is written too, bringing "EDITED" back into the recovery file.
    ASSERT_TRUE(session.redo(BarPosition{}));
    ASSERT_TRUE(read_recovery_text(storage.files.at("Tavilune.recover"), recovered, position));
    EXPECT_EQ(recovered.slot_table[0].name, "EDITED");
}

TEST_F(SessionRules, AMoveOfTheBarIsRecordedButIsNoStepToUndo) {
    start();
    // A new position alone writes the recovery file, but it leaves nothing for undo.
    session.record_change(BarPosition{300, 600});
    EXPECT_TRUE(storage.files.contains("Tavilune.recover"));
    EXPECT_FALSE(session.undo(BarPosition{300, 600}));
}

TEST_F(SessionRules, BeforeTheBarShowsTheStateThereIsNothingToUndo) {
    session.open();
    state.slot_table[0].name = "EARLY";
    // Without started there is no history, so the early edit stays.
    EXPECT_FALSE(session.undo(BarPosition{}));
    EXPECT_EQ(state.slot_table[0].name, "EARLY");
}

}  // namespace
}  // namespace tavilune
