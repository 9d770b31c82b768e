/*
 * Ties the bar window to the session and its edits. The constructor fills the bar's seams with
 * callbacks that launch slots, route life events to handle, and hand drags, drops, dialog results
 * and history steps to BarEdits. start_up opens the session and places the bar; handle asks the
 * session about each life event, reports any message and ends through exit_program when the
 * session says so. The event filter turns the application's own Quit into a session end, so the
 * session is what decides whether the program ends.
 */
#include "ui/qt/app/bar_program.h"

#include "core/bar/window_position.h"
#include "core/launch/launch_slot.h"
#include "core/model/app_state.h"
#include "core/model/application_title.h"
#include "core/model/geometry.h"
#include "core/ports/screens.h"
#include "desktop/xdg/dropped_item.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/dialogs/colour_chooser.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/properties_dialog.h"
#include "ui/qt/system/qt_desktop_notices.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include <iostream>

namespace tavilune {

namespace {

// Only the user's own requests to end are answered with a message: a signal or the end of the
// desktop session leave nobody to read one.
bool asked_by_the_user(LifeEvent event) {
    return event == LifeEvent::exit_hint_save || event == LifeEvent::window_closed;
}

}  // namespace

BarProgram::BarProgram(AppState& state, Session& session, IconExtractor& icons, Shell& shell, const Screens& screens,
                       std::string own_executable)
    : exit_program([](int status) { QCoreApplication::exit(status); }),
      show_failure([this](const std::string& message) {
          QMessageBox box(QMessageBox::Warning, QString::fromUtf8(application_title), QString::fromStdString(message),
                          QMessageBox::Ok);
          // exec() runs a nested event loop, so the failure stays on screen until it is dismissed.
          open_beside(box, bar_, Beside::above_or_below);
          box.exec();
      }),
      show_start_notice([this](const std::string& notice) { show_warning_without_waiting(notice, &bar_); }),
      state_(state),
      session_(session),
      icons_(icons),
      screens_(screens),
      own_executable_(own_executable),
      bar_(state, icons, own_executable),
      edits_(state, session, bar_, icons, own_executable) {
    BarSeams& seams = bar_.seams();
    // Launching goes straight to launch_slot and never through the edits, so it is not recorded as
    // a change.
    seams.launch_slot = [&state, &shell](int slot) { launch_slot(state, slot, shell); };
    seams.life_event = [this](LifeEvent event) { handle(event); };
    seams.dragged = [this] { edits_.record_change(); };
    seams.show_properties_dialog = [this](int slot) {
        if (const std::optional<EditedSlot> edited =
                show_properties_dialog(state_.slot_table, slot, icons_, own_executable_, &bar_))
            store_edited_slot(state_.slot_table, *edited, icons_, own_executable_, bar_);
        edits_.record_change();
    };
    seams.show_bar_settings_dialog = [this] {
        QtColourChooser choose_colour;
        show_bar_settings_dialog(state_, bar_, choose_colour, &bar_);
        edits_.record_change();
    };
    seams.dropped = [this](int column, const std::vector<std::string>& items) {
        std::vector<Slot> dropped(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) set_slot_to_dropped_item(dropped[i], items[i]);
        // The dropped items become slots in their drop order and reach the edits together in one
        // call.
        edits_.drop(column, dropped);
    };
    seams.carried = [this](DragEnd end, int from, std::optional<int> to) { edits_.carried(end, from, to); };
    seams.step_history = [this](HistoryStep step) { edits_.step_history(step); };
    // No window's closing ends the program, not even a message box's closing as the last
    // window Qt counts (the bar is a tool window, which Qt does not count).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Installed on the application object, the filter sees events delivered anywhere, and
    // eventFilter passes all but the application's own Quit straight through.
    QCoreApplication::instance()->installEventFilter(this);
}

BarProgram::~BarProgram() = default;

void BarProgram::start_up() {
    const Opened opened = session_.open();
    // A position from the files that cannot be placed is retried once with the defaults; when the
    // defaults themselves fail nothing more is tried.
    if (!place_on_a_screen(opened.position) && opened.source != StartSource::defaults)
        place_on_a_screen(session_.fall_back_to_defaults());
    // The session learns the position the bar actually took, which reachable_position may have
    // moved.
    session_.started(bar_.bar_position());
    if (opened.notice.empty()) return;
    std::cerr << "tavilune: " << opened.notice << '\n';
    // Beside the bar, which is not shown yet, and without holding up the start.
    QMetaObject::invokeMethod(
        this, [this, notice = opened.notice] { show_start_notice(notice); }, Qt::QueuedConnection);
}

bool BarProgram::place_on_a_screen(BarPosition position) {
    // The window's pixel size comes from the layout, so the position is kept within the screens'
    // available areas for a bar of that size.
    return bar_.place_and_paint(
        reachable_position(position, bar_window_pixel_size(state_.layout), screens_.available_areas()));
}

void BarProgram::handle(LifeEvent event) {
    const LifeOutcome outcome = session_.handle(event, bar_.bar_position());
    if (!outcome.message.empty()) {
        std::cerr << "tavilune: " << outcome.message << '\n';
        // Every message goes to standard error; only the user's own requests also get a message
        // box.
        if (asked_by_the_user(event)) show_failure(outcome.message);
    }
    // Ending comes after the message box closes, so the user reads the failure before the program
    // leaves.
    if (outcome.end) exit_program(outcome.exit_status);
}

BarWindow& BarProgram::bar() { return bar_; }

bool BarProgram::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    handle(LifeEvent::session_end);
    // Swallowing the Quit keeps the event loop running; it ends only when the session decides and
    // exit_program calls QCoreApplication::exit.
    return true;
}

}  // namespace tavilune
