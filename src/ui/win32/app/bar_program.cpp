#include "ui/win32/app/bar_program.h"

#include "core/bar/window_position.h"
#include "core/dialogs/shortcut_applications.h"
#include "core/dialogs/windows_browsed_fields.h"
#include "core/launch/launch_slot.h"
#include "core/model/app_state.h"
#include "core/model/application_title.h"
#include "core/model/device_scale.h"
#include "core/model/geometry.h"
#include "core/ports/screens.h"
#include "os/win32/shortcut_file.h"
#include "os/win32/wide_text.h"
#include "os/win32/windows_lower_case.h"
#include "ui/win32/bar/window_frame_painting.h"
#include "ui/win32/dialogs/bar_settings_dialog.h"
#include "ui/win32/dialogs/properties_dialog.h"
#include "ui/win32/system/standard_streams.h"
#include "ui/win32/system/windows_notices.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tavilune {

namespace {

// Only the user's own requests to end are answered with a message: the end of the desktop
// session leaves nobody to read one.
bool asked_by_the_user(LifeEvent event) {
    return event == LifeEvent::exit_hint_save || event == LifeEvent::window_closed;
}

// A shortcut runs what it runs, with its icon; anything else, an Internet shortcut or a
// shortcut to no file among them, is set as "Browse..." sets it.
Slot dropped_slot(const std::filesystem::path& path) {
    if (windows_lower_case(utf8_text(path.extension().wstring())) == ".lnk")
        if (const std::optional<ShortcutFields> shortcut = read_shortcut(path))
            return slot_of_shortcut(utf8_text(path.stem().wstring()), *shortcut);
    const std::string command = utf8_text(path.wstring());
    return slot_of_browsed_fields(windows_browsed_fields(command, windows_lower_case(command)));
}

// The bar's outer size in device pixels at `scale`, as the window makes it.
PixelSize bar_device_size(const BarLayout& layout, double scale) {
    const PixelSize client = bar_client_size(layout);
    const int frame = 2 * frame_device_width(scale);
    return PixelSize{device_edge(client.width, scale) + frame, device_edge(client.height, scale) + frame};
}

// A program started without a console has its debugger's output instead.
void tell_on_standard_error(const std::string& text) {
    const std::string line = "tavilune: " + text + "\n";
    if (!write_to(StandardStream::error, line)) ::OutputDebugStringW(wide_text(line).c_str());
}

}  // namespace

BarProgram::BarProgram(AppState& state, Session& session, WindowsIconExtractor& icons, Shell& shell,
                       const Screens& screens, std::string own_executable, Stacking stacking)
    : exit_program([](int status) { ::PostQuitMessage(status); }),
      show_failure([this](const std::string& message) {
          ::MessageBoxW(bar_.handle(), wide_text(message).c_str(), wide_text(application_title).c_str(),
                        MB_OK | MB_ICONWARNING);
      }),
      show_start_notice([](const std::string& notice) { show_warning_without_waiting(notice); }),
      state_(state),
      session_(session),
      screens_(screens),
      icons_(icons),
      own_executable_(own_executable),
      bar_(state, icons, std::move(own_executable), stacking),
      edits_(state, session, bar_, icons, own_executable_) {
    BarSeams& seams = bar_.seams();
    seams.launch_slot = [&state, &shell](int slot) { launch_slot(state, slot, shell); };
    seams.life_event = [this](LifeEvent event) { handle(event); };
    seams.dragged = [this] { edits_.record_change(); };
    seams.step_history = [this](HistoryStep step) { edits_.step_history(step); };
    seams.dropped = [this](int column, const std::vector<std::wstring>& paths) {
        std::vector<Slot> dropped;
        for (const std::wstring& path : paths) dropped.push_back(dropped_slot(path));
        edits_.drop(column, dropped);
    };
    seams.carried = [this](DragEnd end, int from, std::optional<int> to) { edits_.carried(end, from, to); };
    seams.show_properties_dialog = [this](int slot) {
        if (const std::optional<EditedSlot> edited =
                show_properties_dialog(state_.slot_table, slot, icons_, own_executable_, bar_.handle()))
            store_edited_slot(state_.slot_table, *edited, icons_, own_executable_, bar_);
        edits_.record_change();
    };
    seams.show_bar_settings_dialog = [this] {
        show_bar_settings_dialog(state_, bar_, bar_.handle());
        edits_.record_change();
    };
}

void BarProgram::start_up() {
    const Opened opened = session_.open();
    if (!place_on_a_screen(opened.position) && opened.source != StartSource::defaults)
        place_on_a_screen(session_.fall_back_to_defaults());
    session_.started(bar_.bar_position());
    if (opened.notice.empty()) return;
    tell_on_standard_error(opened.notice);
    show_start_notice(opened.notice);
}

// The monitors' areas are in device pixels; so is the bar's size at the scale of the
// monitor it goes to, which the system's scale stands for here.
bool BarProgram::place_on_a_screen(BarPosition position) {
    const double scale = scale_of_dpi(::GetDpiForSystem());
    const BarPosition reachable =
        reachable_position(position, bar_device_size(state_.layout, scale), screens_.available_areas(), scale);
    return bar_.place_and_paint(reachable);
}

void BarProgram::handle(LifeEvent event) {
    const LifeOutcome outcome = session_.handle(event, bar_.bar_position());
    if (!outcome.message.empty()) {
        tell_on_standard_error(outcome.message);
        if (asked_by_the_user(event)) show_failure(outcome.message);
    }
    if (outcome.end) exit_program(outcome.exit_status);
}

BarWindow& BarProgram::bar() { return bar_; }

}  // namespace tavilune
