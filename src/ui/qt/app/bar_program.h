#pragma once

#include "core/session/bar_edits.h"
#include "core/session/life_events.h"
#include "core/session/session.h"
#include "ui/qt/bar/bar_window.h"

#include <QObject>

#include <functional>
#include <string>

namespace tavilune {

class IconExtractor;
class Screens;
class Shell;
struct AppState;

// The program's life on the Qt desktop: it starts the bar from what the session opens, hands
// every change the user makes to the bar's edits, and every request to end (the exit hint,
// the window manager, a signal, the session) to the session, which alone saves and decides.
// The bar window draws and routes input; the dialogs return their results.
class BarProgram : public QObject {
public:
    BarProgram(AppState& state, Session& session, IconExtractor& icons, Shell& shell, const Screens& screens,
               std::string own_executable);
    ~BarProgram() override;

    // Opens the session, then places the bar where it can be seen, colours, sizes and paints
    // it; when a value from the files fails, the same again with the defaults. What the
    // session has to tell of its files goes to standard error, and in a message once the
    // event loop runs. Call before the bar is first shown.
    void start_up();

    // Saves and ends as the session decides; a save that failed is told on standard error,
    // and in a message when the user asked for the ending.
    void handle(LifeEvent event);

    BarWindow& bar();

    // How the program leaves its event loops; tests record it instead.
    std::function<void(int status)> exit_program;
    // How a failed save is shown to the user who asked for the ending; tests record it.
    std::function<void(const std::string& message)> show_failure;
    // How the start tells of a settings file it could not take as it stood, once the bar
    // shows; tests record it.
    std::function<void(const std::string& notice)> show_start_notice;

protected:
    // The platform's own request to quit (the session manager's "die") ends the session.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool place_on_a_screen(BarPosition position);

    AppState& state_;
    Session& session_;
    IconExtractor& icons_;
    const Screens& screens_;
    std::string own_executable_;
    BarWindow bar_;
    BarEdits edits_;
};

}  // namespace tavilune
