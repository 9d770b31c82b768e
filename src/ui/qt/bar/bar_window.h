#pragma once

#include "core/bar/accessible_model.h"
#include "core/bar/bar_keyboard.h"
#include "core/bar/bar_pointer.h"
#include "core/bar/edited_bar.h"
#include "core/bar/hint_label_actions.h"
#include "core/bar/press_router.h"
#include "core/bar/layout_on_show.h"
#include "core/bar/slot_moves.h"
#include "core/model/app_state.h"
#include "core/model/bar_state.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"
#include "core/ports/icon_extractor.h"
#include "core/session/life_events.h"
#include "ui/qt/bar/persistent_surface.h"

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDrag;
class QLabel;
class QMimeData;
class QMouseEvent;

namespace tavilune {

class FocusReturn;

// How the system's drag of a button carried off the bar ended: the action the drop took
// (none when nothing took it) and the mouse buttons still held.
struct DragRun {
    Qt::DropAction action = Qt::IgnoreAction;
    Qt::MouseButtons held = Qt::NoButton;
};

// What the bar asks of the rest of the program. The bar ends nothing itself: it hands every
// request to end, or to keep the settings, to life_event, which the program decides on.
// confirm_exit_without_save, beep, give_back_focus and run_drag have working defaults; the
// others do nothing until the owner wires them.
struct BarSeams {
    std::function<void(int slot)> launch_slot;             // left release over the pressed button
    std::function<void(LifeEvent)> life_event;             // the exit hint, the window manager's close
    std::function<void()> dragged;                         // the drag handle let go of the bar
    std::function<void(int slot)> show_properties_dialog;  // modal; for the button of `slot`
    std::function<void()> show_bar_settings_dialog;        // modal; the customize hint
    // Files, folders, desktop entries or URLs dropped on button `column` of the visible row.
    std::function<void(int column, const std::vector<std::string>& items)> dropped;
    // The drag of the button of slot `from` ended; `to` is the slot of the button it was
    // dropped on, when it was dropped on one.
    std::function<void(DragEnd end, int from, std::optional<int> to)> carried;
    std::function<void(HistoryStep step)> step_history;  // Ctrl+Z, Ctrl+Shift+Z
    std::function<bool()> confirm_exit_without_save;     // "OK to Exit without Save?" -> true on OK
    std::function<void()> beep;                          // the desktop's bell
    std::function<void()> give_back_focus;               // Escape: to the window that had it before
    // The system's drag, until it ends; `offered` is the action proposed to the target.
    std::function<DragRun(QDrag& drag, Qt::DropAction offered)> run_drag;
};

// The bar: one frameless tool window with a row of ten buttons drawn on a persistent
// surface, the hint label and the drag handle.
class BarWindow : public QWidget, public EditedBar {
public:
    BarWindow(AppState& state, IconExtractor& icons, std::string own_executable);
    ~BarWindow() override;

    BarSeams& seams();
    // Places the window at `position`, sets its colour and size from the layout, draws the
    // buttons, resolves every configured slot's icon and shows the row's icons; false at the
    // first value the window cannot take.
    bool place_and_paint(BarPosition position);
    // A second start asked for the bar: it comes to the front with the keyboard focus and
    // the focus mark.
    void summon();

    // EditedBar (the dialogs and the edits call these), plus:
    void draw_buttons() override;
    void draw_interior() override;
    void show_icons() override;
    void resize_form() override;
    void set_background_colour(ColourValue colour) override;
    ColourValue background_colour() const override;
    void show_layout() override;
    void show_trial_layout(const BarLayout& layout) override;
    int row_offset() const override;
    BarPosition bar_position() const override;
    void show_notice(int column, const std::string& caption) override;
    void show_changed_slots(const std::vector<int>& changed) override;
    void display_pressed(int index);
    void display_raised(int index);

    const QImage& surface() const;        // the persistent client-area image (tests)
    const BarWindowState& window_state() const;
    QLabel* hint_label();                 // tests
    QWidget* drag_handle();               // tests
    QWidget* client_area();               // the surface's widget inside the frame (tests)
    const AppState& app_state() const;
    // The layout the bar shows: the program's own, or one on trial.
    const BarLayout& layout() const;
    // The bar as the accessible model reads it.
    AccessibleBarView accessible_view() const;

    // What assistive technology asks of the bar's part `part`. Returns before it acts: a
    // request that waits for its answer must not wait for a modal dialog.
    void act_for_assistive_technology(int part, AccessibleAction action);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab move the focus mark, not the keyboard focus.
    bool focusNextPrevChild(bool next) override;

private:
    class Effects;

    void set_label_look(LabelLook look);
    // The button under the pointer of a drag or drop over the bar, if any.
    std::optional<int> drop_column(const QDropEvent& event) const;
    // Whether a drag over the bar carries one of its own buttons.
    bool carries_own_button(const QDropEvent& event) const;
    // The buttons a drop at `position` would fill.
    ColumnSet drop_targets(const QDropEvent& event) const;
    void carry(int slot);
    void route(QWidget& part, QMouseEvent& event);
    void take_focus();
    void take_back_focus();
    // No modal dialog is open and no pointer press is under way.
    bool takes_requests() const;
    void show_focus_mark(int column);
    void hide_focus_mark();

    AppState& state_;
    LayoutOnShow layout_on_show_;
    IconExtractor& icons_;
    std::string own_executable_;
    BarWindowState window_;
    BarSeams seams_;
    PersistentSurface* surface_;
    QWidget* drag_handle_;
    QLabel* hint_label_;
    std::unique_ptr<Effects> effects_;
    BarPointer pointer_;
    HintLabelActions label_actions_;
    PressRouter router_;
    BarKeyboard keyboard_;
    std::unique_ptr<FocusReturn> focus_return_;
    // The pointer of the mouse event being routed: in the client area, and on the screen.
    QPointF routed_at_;
    QPointF routed_on_screen_;
    // Where in the handle the press that drags the bar began, in pixels.
    QPointF drag_grip_;
    QTimer notice_timer_;
    // While a button is carried off: the drag's data, and, once it is dropped on the bar,
    // the slot of the button it landed on, if any.
    const QMimeData* carried_data_ = nullptr;
    struct Landing {
        std::optional<int> slot;
    };
    std::optional<Landing> landing_;
    // How many items an outside drag over the bar brings, counted as it enters.
    std::size_t dragged_item_count_ = 0;
};

}  // namespace tavilune
