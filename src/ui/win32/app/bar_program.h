#pragma once

#include "core/session/bar_edits.h"
#include "core/session/command_line.h"
#include "core/session/life_events.h"
#include "core/session/session.h"
#include "ui/win32/bar/bar_window.h"

#include <functional>
#include <string>

namespace tavilune {

class Screens;
class Shell;
class WindowsIconExtractor;
struct AppState;

// The program's life on the Windows desktop: it starts the bar from what the session opens,
// hands every change the user makes to the bar's edits, and every request to end (the exit
// hint, Alt+F4, the end of the session) to the session, which alone saves and decides. The
// bar window draws and routes input.
class BarProgram {
public:
    BarProgram(AppState& state, Session& session, WindowsIconExtractor& icons, Shell& shell, const Screens& screens,
               std::string own_executable, Stacking stacking);

    // Opens the session, then places the bar where it can be seen, colours, sizes and paints
    // it; when a value from the files fails, the same again with the defaults. What the
    // session has to tell of its files goes to standard error and in a message. Call before
    // the bar is first shown.
    void start_up();

    // Saves and ends as the session decides; a save that failed is told on standard error,
    // and in a message when the user asked for the ending.
    void handle(LifeEvent event);

    BarWindow& bar();

    // How the program leaves its message loop; tests record it instead.
    std::function<void(int status)> exit_program;
    // How a failed save is shown to the user who asked for the ending; tests record it.
    std::function<void(const std::string& message)> show_failure;
    // How the start tells of a settings file it could not take as it stood, without holding
    // up the bar; tests record it.
    std::function<void(const std::string& notice)> show_start_notice;

private:
    bool place_on_a_screen(BarPosition position);

    AppState& state_;
    Session& session_;
    const Screens& screens_;
    WindowsIconExtractor& icons_;
    std::string own_executable_;
    BarWindow bar_;
    BarEdits edits_;
};

}  // namespace tavilune
