#include "ui/qt/bar/bar_window.h"

#include "core/bar/bar_actions.h"
#include "core/bar/bar_notices.h"
#include "core/bar/button_painting.h"
#include "core/bar/drop_slots.h"
#include "core/bar/focus_mark.h"
#include "core/bar/hint_label_look.h"
#include "core/bar/window_position.h"
#include "core/icons/program_icon.h"
#include "core/icons/resolve_icon.h"
#include "core/model/application_title.h"
#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "desktop/xdg/carried_item.h"
#include "ui/qt/bar/bar_accessible.h"
#include "ui/qt/bar/dialog_frame.h"
#include "ui/qt/bar/drag_cursor.h"
#include "ui/qt/bar/hint_label.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/system/icon_qimage.h"
#include "ui/qt/system/qt_system_colours.h"
#include "ui/qt/system/x11_focus_return.h"
#include "ui/qt/system/x11_window_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include <optional>

namespace tavilune {

namespace {

std::optional<MouseButton> mouse_button_of(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return MouseButton::left;
    case Qt::RightButton: return MouseButton::right;
    case Qt::MiddleButton: return MouseButton::middle;
    default: return std::nullopt;
    }
}

HeldButtons held_buttons_of(Qt::MouseButtons buttons) {
    HeldButtons sum = no_button_held;
    if (buttons & Qt::LeftButton) sum += held(MouseButton::left);
    if (buttons & Qt::RightButton) sum += held(MouseButton::right);
    if (buttons & Qt::MiddleButton) sum += held(MouseButton::middle);
    return sum;
}

Key key_of(int qt_key) {
    switch (qt_key) {
    case Qt::Key_Left: return Key::left;
    case Qt::Key_Right: return Key::right;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::tab;
    case Qt::Key_Home: return Key::home;
    case Qt::Key_End: return Key::end;
    case Qt::Key_PageUp: return Key::page_up;
    case Qt::Key_PageDown: return Key::page_down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::enter;
    case Qt::Key_Space: return Key::space;
    case Qt::Key_Menu: return Key::menu;
    case Qt::Key_Escape: return Key::escape;
    case Qt::Key_F4: return Key::f4;
    case Qt::Key_F10: return Key::f10;
    case Qt::Key_Q: return Key::q;
    case Qt::Key_Z: return Key::z;
    default: break;
    }
    if (Qt::Key_0 <= qt_key && qt_key <= Qt::Key_9)
        return static_cast<Key>(static_cast<int>(Key::digit_0) + (qt_key - Qt::Key_0));
    return Key::other;
}

KeyPress key_press_of(const QKeyEvent& event) {
    Modifiers modifiers = Modifiers::none;
    // Qt reports Shift+Tab as the back tab, with or without the shift it took.
    if (event.modifiers().testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab) modifiers = modifiers | Modifiers::shift;
    if (event.modifiers().testFlag(Qt::ControlModifier)) modifiers = modifiers | Modifiers::control;
    if (event.modifiers().testFlag(Qt::AltModifier)) modifiers = modifiers | Modifiers::alt;
    return {key_of(event.key()), modifiers, event.isAutoRepeat() ? KeyRepeat::repeated : KeyRepeat::first};
}

bool confirm_with_message_box(QWidget& bar) {
    QMessageBox box(QMessageBox::Question, application_title, exit_without_save_question,
                    QMessageBox::Ok | QMessageBox::Cancel, &bar);
    box.setDefaultButton(QMessageBox::Ok);
    open_beside(box, bar, Beside::above_or_below);
    return box.exec() == QMessageBox::Ok;
}

// What the label shows of a caption: as much as fits the bar's width, elided at the end.
// The slot keeps its whole name.
QString shown_caption(const QLabel& label, const std::string& caption, int bar_width) {
    const std::string_view start = caption_to_measure(caption);
    const QString text = QString::fromUtf8(start.data(), static_cast<qsizetype>(start.size()));
    const QMargins margins = label.contentsMargins();
    const int room = std::max(1, bar_width - margins.left() - margins.right());
    return label.fontMetrics().elidedText(text, Qt::ElideRight, room);
}

template <typename Function, typename... Arguments>
void call_seam(const Function& seam, Arguments... arguments) {
    if (seam) seam(arguments...);
}

// What a file manager or the desktop gets from a carried button, and the action offered
// to it: a link to its file or its URL, or a copy of its desktop entry; the command as text
// for anything else.
struct CarriedData {
    QMimeData* data;
    Qt::DropAction offered;
};

CarriedData carried_data(const Slot& slot) {
    CarriedData carried{new QMimeData, Qt::LinkAction};
    carried.data->setText(QString::fromStdString(slot.command));
    if (const std::optional<CarriedItem> item = carried_item(slot)) {
        const QString location = QString::fromStdString(item->location);
        carried.data->setUrls({item->kind == CarriedItem::Kind::url ? QUrl(location) : QUrl::fromLocalFile(location)});
        if (item->kind == CarriedItem::Kind::desktop_entry) carried.offered = Qt::CopyAction;
    }
    return carried;
}

// Never a move: a file manager must not take the user's file away.
DragRun run_system_drag(QDrag& drag, Qt::DropAction offered) {
    DragRun run;
    run.action = drag.exec(Qt::CopyAction | Qt::LinkAction, offered);
    run.held = mouse_buttons_held_now();
    return run;
}

}  // namespace

// Turns what the pointer handlers and the hint label decide into the window's drawing,
// label, pointer and the rest of the program.
class BarWindow::Effects final : public KeyboardEffects, public PressEffects {
public:
    explicit Effects(BarWindow& bar) : bar_(bar) {}

    float set_label_caption(const std::string& caption) override {
        bar_.hint_label_->setText(shown_caption(*bar_.hint_label_, caption, bar_.surface_->width()));
        bar_.hint_label_->adjustSize();
        return static_cast<float>(bar_.hint_label_->width());
    }
    void set_label_top(float top) override { bar_.hint_label_->move(bar_.hint_label_->x(), whole_pixel(top)); }
    void set_label_left(float left) override { bar_.hint_label_->move(whole_pixel(left), bar_.hint_label_->y()); }
    void show_label() override {
        bar_.hint_label_->show();
        announce_hints(bar_);
    }
    void hide_label() override {
        bar_.hint_label_->hide();
        announce_hints(bar_);
    }
    void set_pointer(PointerShape shape) override {
        bar_.surface_->setCursor(shape == PointerShape::arrow ? Qt::ArrowCursor : Qt::SizeVerCursor);
    }

    float client_width() const override { return static_cast<float>(bar_.surface_->width()); }
    float client_height() const override { return static_cast<float>(bar_.surface_->height()); }
    void display_pressed(int column) override { bar_.display_pressed(column); }
    void display_raised(int column) override { bar_.display_raised(column); }
    void show_new_row() override {
        bar_.draw_interior();
        bar_.show_icons();
    }
    void launch(int slot) override { call_seam(bar_.seams_.launch_slot, slot); }
    void open_properties_dialog(int slot) override {
        call_seam(bar_.seams_.show_properties_dialog, slot);
        bar_.take_back_focus();
    }
    void carry(int slot) override { bar_.carry(slot); }

    void set_label_look(LabelLook look) override { bar_.set_label_look(look); }
    void beep() override { call_seam(bar_.seams_.beep); }
    void open_bar_settings_dialog() override {
        call_seam(bar_.seams_.show_bar_settings_dialog);
        bar_.take_back_focus();
    }
    void save_and_end() override { call_seam(bar_.seams_.life_event, LifeEvent::exit_hint_save); }
    bool confirm_exit_without_save() override {
        const bool confirmed = bar_.seams_.confirm_exit_without_save && bar_.seams_.confirm_exit_without_save();
        bar_.take_back_focus();
        return confirmed;
    }
    void end_at_once() override { call_seam(bar_.seams_.life_event, LifeEvent::exit_hint_discard); }

    void show_focus_mark(int column) override { bar_.show_focus_mark(column); }
    void hide_focus_mark() override { bar_.hide_focus_mark(); }
    void give_back_focus() override { call_seam(bar_.seams_.give_back_focus); }
    void step_history(HistoryStep step) override { call_seam(bar_.seams_.step_history, step); }

    LabelArea label_area() const override {
        const QRect shown = bar_.hint_label_->geometry();
        return {bar_.hint_label_->isVisibleTo(&bar_), static_cast<float>(shown.x()), static_cast<float>(shown.y()),
                static_cast<float>(shown.width()), static_cast<float>(shown.height())};
    }
    // A label that hides during its own press, as a tooltip does on the first move, would lose
    // the rest of that press: the window system hands a press's moves and release only to a
    // visible part. The surface, which never hides, holds them for the label meanwhile.
    void hold_pointer(BarPart part) override {
        bar_.keyboard_.pointer_pressed();
        bar_.take_focus();
        if (part == BarPart::label) bar_.surface_->grabMouse();
    }
    void let_pointer_go() override {
        if (QWidget::mouseGrabber() == bar_.surface_) bar_.surface_->releaseMouse();
    }
    void grip_bar() override { bar_.drag_grip_ = bar_.drag_handle_->mapFrom(bar_.surface_, bar_.routed_at_); }
    void bar_follows_pointer() override {
        // Taken from the pointer's place on the screen: a window manager applies a move
        // later, and a move reported in handle coordinates before that would count twice.
        const QPointF corner =
            bar_.routed_on_screen_ - bar_.drag_grip_ - QPointF(bar_.drag_handle_->mapTo(&bar_, QPoint(0, 0)));
        const BarPosition moved = bar_position_at(static_cast<float>(corner.x()), static_cast<float>(corner.y()));
        if (const std::optional<PixelPoint> pixels = window_pixel_position(moved)) bar_.QWidget::move(pixels->x, pixels->y);
    }
    void bar_let_go() override { call_seam(bar_.seams_.dragged); }

private:
    BarWindow& bar_;
};

BarWindow::BarWindow(AppState& state, IconExtractor& icons, std::string own_executable)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      state_(state),
      layout_on_show_(state.layout),
      icons_(icons),
      own_executable_(std::move(own_executable)),
      surface_(new PersistentSurface(this)),
      drag_handle_(new QWidget(surface_)),
      hint_label_(new HintLabel(surface_)),
      effects_(std::make_unique<Effects>(*this)),
      pointer_(state_, window_, *effects_),
      label_actions_(window_, *effects_),
      router_(pointer_, label_actions_, *effects_),
      keyboard_(state_, window_, *effects_),
      focus_return_(std::make_unique<FocusReturn>()) {
    install_bar_accessibility();
    setWindowTitle(application_title);
    setWindowIcon(QIcon(QPixmap::fromImage(to_qimage(program_icon(icon_side_for(devicePixelRatioF()))))));

    surface_->move(bar_frame_width, bar_frame_width);
    surface_->setMouseTracking(true);
    surface_->setCursor(Qt::SizeVerCursor);

    // The bar itself takes the keyboard focus; its parts take none.
    setFocusPolicy(Qt::StrongFocus);

    drag_handle_->setObjectName("drag_handle");
    drag_handle_->setGeometry(0, 0, drag_handle_side, drag_handle_side);
    drag_handle_->setCursor(drag_cursor());
    // Moves over the handle are its own, even with no button held, as the bar's are.
    drag_handle_->setMouseTracking(true);

    hint_label_->setMouseTracking(true);
    set_label_look(LabelLook::normal);
    hint_label_->hide();

    for (QObject* part : {static_cast<QObject*>(surface_), static_cast<QObject*>(drag_handle_),
                          static_cast<QObject*>(hint_label_)})
        part->installEventFilter(this);

    seams_.launch_slot = [](int) {};
    seams_.show_properties_dialog = [](int) {};
    seams_.show_bar_settings_dialog = [] {};
    seams_.confirm_exit_without_save = [this] { return confirm_with_message_box(*this); };
    seams_.life_event = [](LifeEvent) {};
    seams_.dragged = [] {};
    seams_.give_back_focus = [this] { focus_return_->give_back(); };
    seams_.dropped = [](int, const std::vector<std::string>&) {};
    seams_.carried = [](DragEnd, int, std::optional<int>) {};
    seams_.run_drag = run_system_drag;
    seams_.step_history = [](HistoryStep) {};
    setAcceptDrops(true);
    seams_.beep = [] { QApplication::beep(); };

    notice_timer_.setSingleShot(true);
    notice_timer_.setInterval(notice_milliseconds);
    connect(&notice_timer_, &QTimer::timeout, this, [this] { pointer_.notice_ended(); });
}

BarWindow::~BarWindow() = default;

BarSeams& BarWindow::seams() { return seams_; }

bool BarWindow::place_and_paint(BarPosition position) {
    window_.pressed_column = column_none;
    window_.hover_column = column_none;
    const std::optional<PixelPoint> pixels = window_pixel_position(position);
    if (!pixels) return false;
    QWidget::move(pixels->x, pixels->y);

    set_background_colour(shown_colour(layout()));

    if (!is_drawable(layout())) return false;
    resize_form();
    if (!surface_->has_image()) return false;
    draw_buttons();
    resolve_all_icons(icons_, state_.slot_table, own_executable_);
    show_icons();
    return true;
}

void BarWindow::summon() {
    focus_return_->before_taking_focus();
    show();
    raise();
    activateWindow();
    keyboard_.summoned();
}

const BarLayout& BarWindow::layout() const { return layout_on_show_.shown(); }

void BarWindow::draw_buttons() {
    tavilune::draw_buttons(*surface_, layout());
    window_.marked_columns = 0;
}

void BarWindow::draw_interior() { tavilune::draw_interior(*surface_, layout()); }

void BarWindow::show_icons() {
    tavilune::show_icons(*surface_, layout(), state_.slot_table, window_.row_offset);
    announce_row(*this);
}

void BarWindow::show_layout() { layout_on_show_.show_program_layout(*this); }

void BarWindow::show_trial_layout(const BarLayout& trial) { layout_on_show_.show_trial_layout(*this, trial); }

void BarWindow::resize_form() {
    const PixelSize outer = bar_window_pixel_size(layout());
    // Under a window manager that reparents it, Qt may take the shown bar to be at (0, 0)
    // and would send it there with its new size; told first where the window system has
    // it, Qt resizes it in place.
    if (isVisible()) {
        const PixelPoint shown_at = window_origin_on_screen(*this);
        move(shown_at.x, shown_at.y);
    }
    setFixedSize(outer.width, outer.height);
    const PixelSize client = bar_client_size(layout());
    surface_->resize_surface(client.width, client.height);
}

void BarWindow::set_background_colour(ColourValue colour) { surface_->set_background_colour(colour); }

ColourValue BarWindow::background_colour() const { return surface_->background_colour(); }

void BarWindow::display_pressed(int index) { tavilune::display_pressed(*surface_, layout(), window_, index); }

void BarWindow::display_raised(int index) { tavilune::display_raised(*surface_, layout(), window_, index); }

int BarWindow::row_offset() const { return window_.row_offset; }

BarPosition BarWindow::bar_position() const {
    const PixelPoint origin = window_origin_on_screen(*this);
    return bar_position_at(static_cast<float>(origin.x), static_cast<float>(origin.y));
}

void BarWindow::show_notice(int column, const std::string& caption) {
    pointer_.show_notice(column, caption);
    notice_timer_.start();
}

void BarWindow::show_changed_slots(const std::vector<int>& changed) { pointer_.show_changed_slots(changed); }

const QImage& BarWindow::surface() const { return surface_->image(); }

const BarWindowState& BarWindow::window_state() const { return window_; }

QLabel* BarWindow::hint_label() { return hint_label_; }

QWidget* BarWindow::drag_handle() { return drag_handle_; }

QWidget* BarWindow::client_area() { return surface_; }

const AppState& BarWindow::app_state() const { return state_; }

AccessibleBarView BarWindow::accessible_view() const {
    const auto showing = [](bool shown) { return shown ? Showing::shown : Showing::hidden; };
    const QRect label = hint_label_->geometry();
    return AccessibleBarView{state_,       window_, layout(), showing(isVisible()), showing(hint_label_->isVisibleTo(this)),
                             PixelRect{label.x(), label.y(), label.width(), label.height()}};
}

bool BarWindow::takes_requests() const {
    return QApplication::activeModalWidget() == nullptr && window_.pressed_column == column_none;
}

void BarWindow::act_for_assistive_technology(int part, AccessibleAction action) {
    QMetaObject::invokeMethod(
        this,
        [this, part, action] {
            if (takes_requests()) act_on_part(window_, *effects_, label_actions_, accessible_view().label, part, action);
        },
        Qt::QueuedConnection);
}

void BarWindow::show_focus_mark(int column) {
    surface_->set_overlay(focus_mark_dots(layout(), column), focus_mark_colour);
    announce_focused_button(*this, column);
}

void BarWindow::hide_focus_mark() { surface_->set_overlay({}, focus_mark_colour); }

void BarWindow::set_label_look(LabelLook look) {
    const LabelColours colours = label_colours(look);
    QPalette palette = hint_label_->palette();
    palette.setColor(QPalette::WindowText, qcolor_of(colours.text));
    palette.setColor(QPalette::Window, qcolor_of(colours.background));
    hint_label_->setPalette(palette);
}

bool BarWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool is_part = watched == surface_ || watched == hint_label_ || watched == drag_handle_;
    const bool is_mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                          type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (!is_part || !is_mouse) return QWidget::eventFilter(watched, event);
    route(*static_cast<QWidget*>(watched), static_cast<QMouseEvent&>(*event));
    return true;
}

void BarWindow::route(QWidget& part, QMouseEvent& event) {
    routed_at_ = part.mapTo(surface_, event.position());
    routed_on_screen_ = event.globalPosition();
    const auto x = static_cast<float>(routed_at_.x());
    const auto y = static_cast<float>(routed_at_.y());
    const HeldButtons held = held_buttons_of(event.buttons());
    const std::optional<MouseButton> button = mouse_button_of(event.button());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Qt reports the second press of a double click only as the double click.
        if (button)
            router_.button_down(*button, event.type() == QEvent::MouseButtonDblClick ? Clicks::double_click : Clicks::single,
                                x, y);
        break;
    case QEvent::MouseMove: router_.move(held, x, y); break;
    case QEvent::MouseButtonRelease:
        if (button) router_.button_up(*button, held, x, y);
        break;
    default: break;
    }
}

void BarWindow::take_focus() {
    if (isActiveWindow()) return;
    focus_return_->before_taking_focus();
    activateWindow();
}

// A window manager may hand the focus to another program's window when a dialog of the bar
// closes; the bar asked for the dialog, so the bar has the focus after it.
void BarWindow::take_back_focus() {
    if (isVisible()) activateWindow();
}

void BarWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_dialog_frame(painter, rect());
}

// A tooltip or a row number stays on show only while the pointer is over the bar.
void BarWindow::leaveEvent(QEvent*) { router_.pointer_left(); }

// A modal window blocks the bar, and a window that takes the activation from it may take
// the release too: under X11 neither tells the bar of the release it will not get.
bool BarWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate) router_.press_lost();
    return QWidget::event(event);
}

// The window system's close is a request to end the program; the owner decides, and the
// window stays until the program ends.
void BarWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    call_seam(seams_.life_event, LifeEvent::window_closed);
}

void BarWindow::keyPressEvent(QKeyEvent* event) {
    if (keyboard_.key_pressed(key_press_of(*event)) == KeyOutcome::unused) QWidget::keyPressEvent(event);
}

void BarWindow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    keyboard_.focus_in();
}

void BarWindow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    keyboard_.focus_out();
}

bool BarWindow::focusNextPrevChild(bool) { return false; }

std::optional<int> BarWindow::drop_column(const QDropEvent& event) const {
    // Qt takes a drag's place in the window from where it believes the window is, which
    // under a reparenting window manager can be (0, 0); the window system knows better.
    const PixelPoint origin = window_origin_on_screen(*this);
    const QPointF position = event.position() + QPointF(pos()) - QPointF(origin.x, origin.y);
    const QPointF at = surface_->mapFrom(this, position);
    return tavilune::drop_column(layout(), static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// A drop within the program hands over the drag's own data.
bool BarWindow::carries_own_button(const QDropEvent& event) const {
    return carried_data_ != nullptr && event.mimeData() == carried_data_;
}

ColumnSet BarWindow::drop_targets(const QDropEvent& event) const {
    const std::optional<int> column = drop_column(event);
    if (!column) return 0;
    if (carries_own_button(event)) return column_bit(*column);
    return drop_target_columns(state_.slot_table, window_.row_offset, *column, dragged_item_count_);
}

// The drag takes the pointer from the bar: the press is over for it, and the release goes
// to whatever the button is dropped on.
void BarWindow::carry(int slot) {
    router_.press_lost();
    const Slot& carried = state_.slot_table[static_cast<std::size_t>(slot)];
    const CarriedData data = carried_data(carried);
    auto* drag = new QDrag(this);
    drag->setMimeData(data.data);
    carried_data_ = data.data;
    if (carried.icon_handle) {
        QPixmap icon = QPixmap::fromImage(to_qimage(*carried.icon_handle));
        icon.setDevicePixelRatio(static_cast<double>(carried.icon_handle->side) / IconImage::logical_size);
        drag->setPixmap(icon);
        drag->setHotSpot(QPoint(IconImage::logical_size / 2, IconImage::logical_size / 2));
    }
    landing_.reset();
    // The drag is Qt's to delete: on X11 only once the drop target has taken its data, which
    // may be after the drop.
    const DragRun run = seams_.run_drag(*drag, data.offered);
    carried_data_ = nullptr;
    mark_drop_targets(*surface_, layout(), window_, 0);

    const DropTaker taker = landing_                           ? DropTaker::this_bar
                            : run.action != Qt::IgnoreAction ? DropTaker::another_program
                                                             : DropTaker::nobody;
    const ButtonAtEnd button = run.held == Qt::NoButton ? ButtonAtEnd::released : ButtonAtEnd::held;
    call_seam(seams_.carried, drag_end(taker, button), slot, landing_ ? landing_->slot : std::nullopt);
}

void BarWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Taken on entering, so that the moves that follow say where a drop would land.
    if (carries_own_button(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (event->mimeData()->hasUrls()) {
        dragged_item_count_ = static_cast<std::size_t>(event->mimeData()->urls().size());
        event->acceptProposedAction();
    }
}

// A carried button is taken anywhere on the bar, so that letting it go there never removes
// it; files only over a button.
void BarWindow::dragMoveEvent(QDragMoveEvent* event) {
    const ColumnSet targets = drop_targets(*event);
    mark_drop_targets(*surface_, layout(), window_, targets);
    if (carries_own_button(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (targets != 0 && event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BarWindow::dragLeaveEvent(QDragLeaveEvent*) { mark_drop_targets(*surface_, layout(), window_, 0); }

void BarWindow::dropEvent(QDropEvent* event) {
    mark_drop_targets(*surface_, layout(), window_, 0);
    const std::optional<int> column = drop_column(*event);
    if (carries_own_button(*event)) {
        landing_ = Landing{column ? std::optional<int>(slot_at(window_.row_offset, *column)) : std::nullopt};
        event->setDropAction(Qt::CopyAction);
        return event->accept();
    }
    if (!column || !event->mimeData()->hasUrls()) return event->ignore();
    std::vector<std::string> items;
    for (const QUrl& url : event->mimeData()->urls())
        items.push_back((url.isLocalFile() ? url.toLocalFile() : url.toString()).toStdString());
    event->acceptProposedAction();
    call_seam(seams_.dropped, *column, items);
}

}  // namespace tavilune
