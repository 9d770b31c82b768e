#pragma once

namespace tavilune {

// What asks the program to end, or to keep its settings while it goes on.
enum class LifeEvent {
    exit_hint_save,      // the exit hint's left click
    exit_hint_discard,   // the exit hint's right click, confirmed
    window_closed,       // the window manager's close: Alt+F4, a taskbar's close
    termination_signal,  // SIGTERM or SIGHUP
    session_end,         // the desktop session ends (logout)
    session_checkpoint,  // the session manager asks for the data, and the session goes on
};

struct LifeReaction {
    bool save = false;
    bool end = false;
};

// How the program answers `event`. `saved_is_current`: a save of this run has already
// written exactly what a save would write now. The exit hint's left click always saves, as
// the user asked; the other endings and a checkpoint save only what is not saved yet, so
// an ending after a checkpoint writes the file once and keeps the backup of the one before.
LifeReaction reaction_to(LifeEvent event, bool saved_is_current);

}  // namespace tavilune
