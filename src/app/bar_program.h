#pragma once

#include "app/life_events.h"
#include "bar/bar_window.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace tavilune {

class IconExtractor;
class Shell;
struct AppState;

// The program's life: it starts the bar from the settings, and it alone saves them and ends
// the program, whatever asks for the end (the exit hint, the window manager, a signal, the
// session). The bar window draws and routes input; the dialogs return their results.
class BarProgram : public QObject {
public:
    BarProgram(AppState& state, IconExtractor& icons, Shell& shell, std::string own_executable);
    ~BarProgram() override;

    // The settings file or the defaults, then the bar placed where it can be seen, coloured,
    // sized and painted; when a value from the file fails, the same again with the
    // defaults. Call before the bar is first shown.
    void start_up();

    // Saves and ends as reaction_to says; after the program has begun to end, nothing.
    void handle(LifeEvent event);

    BarWindow& bar();
    // Where the bar is now, in twips, as the window system has it.
    BarPosition bar_position() const;

    // How the program leaves its event loops; tests record it instead.
    std::function<void(int status)> exit_program;

protected:
    // The platform's own request to quit (the session manager's "die") ends the session.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saved_is_current() const;

    AppState& state_;
    BarWindow bar_;
    // What the last successful save of this run wrote.
    std::optional<std::string> saved_text_;
    bool ending_ = false;
};

}  // namespace tavilune
