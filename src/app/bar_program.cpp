/*
 * Wires the bar window's seams to slot launching, the two dialogs and the program's end, loads the
 * settings at start-up and sends every end request through handle. handle asks reaction_to whether
 * to save and whether to end, given whether the text of the last successful save of this run still
 * matches what would be written now. ending_ makes the first end final: any event after it does
 * nothing.
 */
#include "app/bar_program.h"

#include "bar/window_position.h"
#include "dialogs/properties/properties_dialog.h"
#include "dialogs/settings/bar_settings_dialog.h"
#include "launch/launch_slot.h"
#include "model/app_state.h"
#include "model/geometry.h"
#include "model/settings_text.h"
#include "platform/desktop/x11_window_state.h"
#include "platform/files/settings_file.h"

#include <QEvent>
#include <QGuiApplication>

namespace tavilune {

namespace {

// A close_window request becomes window_closed; reaction_to then decides whether that saves or
// ends.
LifeEvent life_event_of(EndRequest request) {
    switch (request) {
    case EndRequest::save_and_end: return LifeEvent::exit_hint_save;
    case EndRequest::end_without_saving: return LifeEvent::exit_hint_discard;
    case EndRequest::close_window: break;
    }
    return LifeEvent::window_closed;
}

}  // namespace

BarProgram::BarProgram(AppState& state, IconExtractor& icons, Shell& shell, std::string own_executable)
    : exit_program([](int status) { QCoreApplication::exit(status); }),
      state_(state),
      bar_(state, icons, own_executable) {
    BarSeams& seams = bar_.seams();
    // state and shell are captured by reference, so both must outlive the bar.
    seams.launch_slot = [&state, &shell](int slot) { launch_slot(state, slot, shell); };
    // own_executable is captured by copy, since the constructor's parameter ends with the
    // constructor.
    seams.show_properties_dialog = [this, &icons, own_executable] {
        show_properties_dialog(state_, icons, bar_, own_executable, &bar_);
    };
    seams.show_bar_settings_dialog = [this] { show_bar_settings_dialog(state_, bar_, &bar_); };
    seams.end_program = [this](EndRequest request) { handle(life_event_of(request)); };
    // No window's closing ends the program, not even a message box's closing as the last
    // window Qt counts (the bar is a tool window, which Qt does not count).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Installed on the application object itself; eventFilter ignores every other watched object.
    QCoreApplication::instance()->installEventFilter(this);
}

BarProgram::~BarProgram() = default;

void BarProgram::start_up() {
    const auto on_a_screen = [this](BarPosition position) {
        return reachable_position(position, bar_window_pixel_size(state_.layout), available_screen_areas());
    };
    const LoadedSettings loaded = load_settings(state_);
    // A position the bar cannot take is retried with the defaults, but only when it came from the
    // file; defaults that already failed are not tried twice.
    if (bar_.place_and_paint(on_a_screen(loaded.position))) return;
    if (loaded.source == SettingsSource::file) bar_.place_and_paint(on_a_screen(apply_defaults(state_)));
}

void BarProgram::handle(LifeEvent event) {
    if (ending_) return;
    const LifeReaction reaction = reaction_to(event, saved_is_current());
    if (reaction.save) {
        const BarPosition position = bar_position();
        // saved_text_ changes only on success, so after a failed save saved_is_current compares
        // with the earlier text, or stays false.
        if (save_settings(state_, position)) saved_text_ = settings_text(state_, position);
    }
    if (!reaction.end) return;
    // Set before exit_program, so events arriving while the program leaves are ignored.
    ending_ = true;
    exit_program(0);
}

BarWindow& BarProgram::bar() { return bar_; }

BarPosition BarProgram::bar_position() const {
    const PixelPoint origin = window_origin_on_screen(bar_);
    return bar_position_at(static_cast<float>(origin.x), static_cast<float>(origin.y));
}

bool BarProgram::saved_is_current() const {
    // The whole settings text, position included, is compared, so moving the bar alone makes the
    // saved copy stale.
    return saved_text_ && *saved_text_ == settings_text(state_, bar_position());
}

bool BarProgram::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the Quit, so only handle, through exit_program, ends the program.
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    handle(LifeEvent::session_end);
    return true;
}

}  // namespace tavilune
