#include "ui/qt/app/bar_program.h"

#include "core/bar/bar_notices.h"
#include "core/bar/drop_slots.h"
#include "core/bar/slot_moves.h"
#include "core/bar/window_position.h"
#include "core/icons/resolve_icon.h"
#include "core/launch/launch_slot.h"
#include "core/model/app_state.h"
#include "core/model/geometry.h"
#include "core/ports/screens.h"
#include "core/model/application_title.h"
#include "desktop/xdg/dropped_item.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/dialogs/colour_chooser.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/properties_dialog.h"
#include "ui/qt/system/qt_desktop_notices.h"
#include "ui/qt/system/x11_window_state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include <iostream>

namespace tavilune {

namespace {

LifeEvent life_event_of(EndRequest request) {
    switch (request) {
    case EndRequest::save_and_end: return LifeEvent::exit_hint_save;
    case EndRequest::end_without_saving: return LifeEvent::exit_hint_discard;
    case EndRequest::close_window: break;
    }
    return LifeEvent::window_closed;
}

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
          open_beside(box, bar_, Beside::above_or_below);
          box.exec();
      }),
      show_start_notice([this](const std::string& notice) { show_warning_without_waiting(notice, &bar_); }),
      state_(state),
      session_(session),
      icons_(icons),
      screens_(screens),
      own_executable_(own_executable),
      bar_(state, icons, own_executable) {
    BarSeams& seams = bar_.seams();
    seams.launch_slot = [&state, &shell](int slot) { launch_slot(state, slot, shell); };
    seams.show_properties_dialog = [this](int slot) {
        if (const std::optional<EditedSlot> edited =
                show_properties_dialog(state_.slot_table, slot, icons_, own_executable_, &bar_))
            store_edited_slot(state_.slot_table, *edited, icons_, own_executable_, bar_);
        record_change();
    };
    seams.show_bar_settings_dialog = [this] {
        QtColourChooser choose_colour;
        show_bar_settings_dialog(state_, bar_, choose_colour, &bar_);
        record_change();
    };
    seams.dragged = [this] { record_change(); };
    seams.dropped = [this](int column, const std::vector<std::string>& items) { drop(column, items); };
    seams.carried = [this](DragEnd end, int from, std::optional<int> to) { carried(end, from, to); };
    seams.step_history = [this](HistoryStep step) { step_history(step); };
    seams.end_program = [this](EndRequest request) { handle(life_event_of(request)); };
    // No window's closing ends the program, not even a message box's closing as the last
    // window Qt counts (the bar is a tool window, which Qt does not count).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(this);
}

BarProgram::~BarProgram() = default;

void BarProgram::start_up() {
    const Opened opened = session_.open();
    if (!place_on_a_screen(opened.position) && opened.source != StartSource::defaults)
        place_on_a_screen(session_.fall_back_to_defaults());
    session_.started(bar_position());
    if (opened.notice.empty()) return;
    std::cerr << "tavilune: " << opened.notice << '\n';
    // Beside the bar, which is not shown yet, and without holding up the start.
    QMetaObject::invokeMethod(
        this, [this, notice = opened.notice] { show_start_notice(notice); }, Qt::QueuedConnection);
}

bool BarProgram::place_on_a_screen(BarPosition position) {
    return bar_.place_and_paint(
        reachable_position(position, bar_window_pixel_size(state_.layout), screens_.available_areas()));
}

void BarProgram::handle(LifeEvent event) {
    const LifeOutcome outcome = session_.handle(event, bar_position());
    if (!outcome.message.empty()) {
        std::cerr << "tavilune: " << outcome.message << '\n';
        if (asked_by_the_user(event)) show_failure(outcome.message);
    }
    if (outcome.end) exit_program(outcome.exit_status);
}

void BarProgram::record_change() { session_.record_change(bar_position()); }

void BarProgram::drop(int column, const std::vector<std::string>& items) {
    const int row_offset = bar_.window_state().row_offset;
    const std::vector<int> targets = drop_slots(state_.slot_table, row_offset, column, items.size());
    if (targets.empty()) return;
    const std::string notice = drop_notice(state_.slot_table[static_cast<std::size_t>(targets.front())]);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Slot& slot = state_.slot_table[static_cast<std::size_t>(targets[i])];
        set_slot_to_dropped_item(slot, items[i]);
        slot.icon_handle = resolve_icon(icons_, slot.icon_file, slot.command, slot.icon_number, own_executable_);
    }
    bar_.draw_interior();
    bar_.show_icons();
    record_change();
    if (!notice.empty()) bar_.show_notice(column, notice);
}

void BarProgram::carried(DragEnd end, int from, std::optional<int> to) {
    if (from < 0 || from >= slot_count) return;
    const std::string notice = carry_notice(end, state_.slot_table[static_cast<std::size_t>(from)]);
    if (move_carried_slot(state_.slot_table, end, from, to, icons_).empty()) return;
    bar_.draw_interior();
    bar_.show_icons();
    record_change();
    if (!notice.empty()) bar_.show_notice(from - bar_.window_state().row_offset, notice);
}

void BarProgram::step_history(HistoryStep step) {
    switch (step) {
    case HistoryStep::undo: return show_change(session_.undo(bar_position()));
    case HistoryStep::redo: return show_change(session_.redo(bar_position()));
    }
}

void BarProgram::show_change(const std::optional<StateChange>& change) {
    if (!change) return;
    if (change->layout == LayoutChange::changed) {
        bar_.show_layout();
    } else {
        bar_.draw_interior();
        bar_.show_icons();
    }
    bar_.show_changed_slots(change->changed_slots);
}

BarWindow& BarProgram::bar() { return bar_; }

BarPosition BarProgram::bar_position() const {
    const PixelPoint origin = window_origin_on_screen(bar_);
    return bar_position_at(static_cast<float>(origin.x), static_cast<float>(origin.y));
}

bool BarProgram::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    handle(LifeEvent::session_end);
    return true;
}

}  // namespace tavilune
