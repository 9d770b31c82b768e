#pragma once

#include "core/model/app_state.h"
#include "core/model/layout.h"
#include "core/ports/storage.h"
#include "core/session/life_events.h"
#include "core/session/undo_history.h"

#include <optional>
#include <string>

namespace tavilune {

// Where the state a session starts from came from.
enum class StartSource {
    recovery,  // a session cut short, taken up from the recovery file
    files,     // the settings file (salvaged as far as it holds values) or its backup, and the rows file
    defaults,  // no settings file, or nothing in it
};

struct Opened {
    BarPosition position;
    StartSource source = StartSource::defaults;
    // What the user must be told of the files the session did not start from as they stood:
    // one that could not be taken and where it was put, or a backup taken instead of the
    // file; empty when there is nothing to tell.
    std::string notice;
};

// A save that did not complete: the first file that could not be written, and why.
struct SaveFailure {
    std::string file;  // its full path
    std::string reason;
};

// What the program does after a life event.
struct LifeOutcome {
    bool end = false;
    int exit_status = 0;
    // When a save failed: what the user must be told (the file, the reason, and whether the
    // changes are kept); empty otherwise.
    std::string message;
};

// The life of the settings folder for any front end: opening it, recording each change so
// that a crash loses nothing, saving, and ending. It talks to the system only through
// `settings`, the storage of the settings folder, and `seed`, the folder of an older
// installation's settings file, which is read but never written. The folder must be the
// program's alone (the instance guard's claim) before open().
class Session {
public:
    Session(AppState& state, Storage& settings, Storage* seed = nullptr);

    // Removes what saves cut short left behind, then takes up a session cut short from the
    // recovery file, else reads the settings file and the rows file, salvaging every value
    // they hold; a settings file not taken whole is first copied to "Tavilune.damaged", a rows
    // file not taken whole is put aside as "Tavilune.rows.unreadable", and a recovery file
    // that cannot be taken up as "Tavilune.recover.unreadable". A settings or rows file that
    // is missing or empty is read from its backup when that holds anything.
    Opened open();

    // The bar could not take the values opened: the defaults instead, for the first row, the
    // layout and the colour; rows 2 to 10 stay as read.
    BarPosition fall_back_to_defaults();

    // The bar shows the state opened at `shown_at`: what later changes are measured against.
    void started(BarPosition shown_at);

    // After each change the user makes: the recovery file holds the whole state afterwards,
    // written only when the state differs from what it last held, and a change to the slots,
    // the layout or the colour becomes a step that undo() takes back.
    void record_change(BarPosition position);

    // One step of this session's changes back or forward again, recorded in the recovery
    // file like any change; nothing before started() or when there is no step to take.
    std::optional<StateChange> undo(BarPosition position);
    std::optional<StateChange> redo(BarPosition position);

    // Backs up and replaces the settings file and the rows file. Only a file that reads whole
    // becomes the backup, which may be the last copy of the user's buttons; a file that stands
    // but could not be read at open() is never replaced. Nothing when every file is whole on
    // disk.
    std::optional<SaveFailure> save(BarPosition position);

    // Saves and ends as the event asks (reaction_to). An ending whose save failed keeps the
    // recovery file, so the changes come back at the next start, and ends with status 1 and
    // a message; every other ending removes it. After the ending began, nothing.
    LifeOutcome handle(LifeEvent event, BarPosition position);

private:
    bool take_up_recovery(Opened& opened);
    StartSource read_settings(Opened& opened);
    void read_rows(Opened& opened);
    std::string failure_message(const SaveFailure& failure, BarPosition position);
    void write_recovery(BarPosition position);

    AppState& state_;
    Storage& settings_;
    Storage* seed_;
    // Why the settings file that stands could not be read: it is never replaced then, so
    // nothing of it is lost.
    std::optional<std::string> settings_unreadable_;
    // The whole state (recovery_text) as the last complete save of this run wrote it.
    std::optional<std::string> saved_text_;
    // The whole state as the recovery file, or the files the session started from, hold it.
    std::string recorded_text_;
    // Whether the recovery file holds recorded_text_: taken up from it, or written since.
    bool recovery_holds_recorded_ = false;
    bool ending_ = false;
    std::optional<UndoHistory> history_;
};

// The fallback: empties command and icon_file of every slot (dropping their icons, so no
// emptied button keeps one), restores the default layout and colour text, and gives the
// default position.
BarPosition apply_defaults(AppState& state);

}  // namespace tavilune
