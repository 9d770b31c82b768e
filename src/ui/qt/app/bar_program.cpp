#include "ui/qt/app/bar_program.h"

#include "core/bar/drop_slots.h"
#include "core/bar/window_position.h"
#include "core/icons/resolve_icon.h"
#include "core/launch/launch_slot.h"
#include "core/model/app_state.h"
#include "core/model/geometry.h"
#include "core/model/recovery_text.h"
#include "desktop/xdg/dropped_item.h"
#include "os/posix/recovery_file.h"
#include "os/posix/rows_file.h"
#include "os/posix/settings_file.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/dialogs/properties_dialog.h"
#include "ui/qt/system/x11_window_state.h"

#include <QEvent>
#include <QGuiApplication>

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

}  // namespace

BarProgram::BarProgram(AppState& state, IconExtractor& icons, Shell& shell, std::string own_executable)
    : exit_program([](int status) { QCoreApplication::exit(status); }),
      state_(state),
      icons_(icons),
      own_executable_(own_executable),
      bar_(state, icons, own_executable) {
    BarSeams& seams = bar_.seams();
    seams.launch_slot = [&state, &shell](int slot) { launch_slot(state, slot, shell); };
    seams.show_properties_dialog = [this] {
        show_properties_dialog(state_, icons_, bar_, own_executable_, &bar_);
        record_change();
    };
    seams.show_bar_settings_dialog = [this] {
        show_bar_settings_dialog(state_, bar_, &bar_);
        record_change();
    };
    seams.dragged = [this] { record_change(); };
    seams.dropped = [this](int column, const std::vector<std::string>& items) { drop(column, items); };
    seams.end_program = [this](EndRequest request) { handle(life_event_of(request)); };
    // No window's closing ends the program, not even a message box's closing as the last
    // window Qt counts (the bar is a tool window, which Qt does not count).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(this);
}

BarProgram::~BarProgram() = default;

void BarProgram::start_up() {
    if (const std::optional<BarPosition> recovered = load_recovery(state_); recovered && place_on_a_screen(*recovered)) {
        // Kept until this session ends: it still holds the only copy of what the last one did.
        recorded_text_ = recovery_text(state_, bar_position());
        return;
    }
    const LoadedSettings loaded = load_settings(state_);
    load_rows(state_);
    if (!place_on_a_screen(loaded.position) && loaded.source == SettingsSource::file) {
        const BarPosition defaults = apply_defaults(state_);
        load_rows(state_);
        place_on_a_screen(defaults);
    }
    recorded_text_ = recovery_text(state_, bar_position());
}

bool BarProgram::place_on_a_screen(BarPosition position) {
    return bar_.place_and_paint(
        reachable_position(position, bar_window_pixel_size(state_.layout), available_screen_areas()));
}

void BarProgram::handle(LifeEvent event) {
    if (ending_) return;
    const LifeReaction reaction = reaction_to(event, saved_is_current());
    if (reaction.save) {
        const BarPosition position = bar_position();
        const bool saved = save_settings(state_, position);
        if (save_rows(state_) && saved) saved_text_ = recovery_text(state_, position);
    }
    if (!reaction.end) return;
    ending_ = true;
    remove_recovery(state_.app_dir);
    exit_program(0);
}

void BarProgram::record_change() {
    const BarPosition position = bar_position();
    const std::string text = recovery_text(state_, position);
    if (text == recorded_text_) return;
    if (write_recovery(state_, position)) recorded_text_ = text;
}

void BarProgram::drop(int column, const std::vector<std::string>& items) {
    const std::vector<int> targets = drop_slots(state_.slot_table, bar_.window_state().row_offset, column, items.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Slot& slot = state_.slot_table[static_cast<std::size_t>(targets[i])];
        set_slot_to_dropped_item(slot, items[i]);
        slot.icon_handle = resolve_icon(icons_, slot.icon_file, slot.command, slot.icon_number, own_executable_);
    }
    bar_.draw_interior();
    bar_.show_icons();
    record_change();
}

BarWindow& BarProgram::bar() { return bar_; }

BarPosition BarProgram::bar_position() const {
    const PixelPoint origin = window_origin_on_screen(bar_);
    return bar_position_at(static_cast<float>(origin.x), static_cast<float>(origin.y));
}

bool BarProgram::saved_is_current() const {
    return saved_text_ && *saved_text_ == recovery_text(state_, bar_position());
}

bool BarProgram::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    handle(LifeEvent::session_end);
    return true;
}

}  // namespace tavilune
