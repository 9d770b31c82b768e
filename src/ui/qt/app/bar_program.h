#pragma once

#include "core/session/life_events.h"
#include "ui/qt/bar/bar_window.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {

class IconExtractor;
class Shell;
struct AppState;

// The program's life: it starts the bar from the settings, and it alone saves them and ends
// the program, whatever asks for the end (the exit hint, the window manager, a signal, the
// session). The bar window draws and routes input; the dialogs return their results. Each
// change that a save would write goes at once to the recovery file, which every normal
// ending removes, so a session cut short loses nothing.
class BarProgram : public QObject {
public:
    BarProgram(AppState& state, IconExtractor& icons, Shell& shell, std::string own_executable);
    ~BarProgram() override;

    // A session cut short is taken up from its recovery file; otherwise the settings file
    // (or the defaults) and the companion file of rows 2 to 10. Then the bar is placed where
    // it can be seen, coloured, sized and painted; when a value from the file fails, the
    // same again with the defaults. Call before the bar is first shown.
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
    bool place_on_a_screen(BarPosition position);
    bool saved_is_current() const;
    // Writes the recovery file when the state differs from what it last held.
    void record_change();
    void drop(int column, const std::vector<std::string>& items);

    AppState& state_;
    IconExtractor& icons_;
    std::string own_executable_;
    BarWindow bar_;
    // The whole state (recovery_text) as the last successful save of this run wrote it.
    std::optional<std::string> saved_text_;
    // The whole state as the recovery file, or the files the run started from, hold it.
    std::string recorded_text_;
    bool ending_ = false;
};

}  // namespace tavilune
