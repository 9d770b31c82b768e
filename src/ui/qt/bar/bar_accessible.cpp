/*
 * Exposes the bar to Qt's accessibility framework. A factory, installed once, gives the BarWindow
 * a BarInterface and its handle widget a DragHandleInterface. Each BarInterface creates and
 * registers a PaintedPart for every painted part. The parts read their role, texts, state, place
 * and actions from the core accessible model at each query rather than keeping them. A
 * BarInterface enters a static map while it lives, and the announce functions reach assistive
 * technology only through that map, so before anyone has asked for the bar they do nothing.
 */
#include "ui/qt/bar/bar_accessible.h"

#include "core/bar/accessible_model.h"
#include "ui/qt/bar/bar_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <array>

namespace tavilune {

namespace {

QString text_of(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QAccessibleInterface* interface_of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QAccessible::Role role_of(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::tool_bar: return QAccessible::ToolBar;
    case AccessibleRole::push_button: return QAccessible::PushButton;
    case AccessibleRole::grip: return QAccessible::Grip;
    }
    // Fallback for a value outside the enum.
    return QAccessible::NoRole;
}

// Only these four flags are carried over; every other Qt state bit stays false.
QAccessible::State state_of(AccessibleStates states) {
    QAccessible::State state;
    state.focusable = has_state(states, AccessibleState::focusable);
    state.focused = has_state(states, AccessibleState::focused);
    state.pressed = has_state(states, AccessibleState::pressed);
    state.invisible = has_state(states, AccessibleState::invisible);
    return state;
}

// Any action other than press is offered as show-menu.
QString action_name(AccessibleAction action) {
    return action == AccessibleAction::press ? QAccessibleActionInterface::pressAction()
                                             : QAccessibleActionInterface::showMenuAction();
}

// A part's place on the screen: the model gives it in the client area.
QRect on_screen(BarWindow& bar, PixelRect rect) {
    // A rect of zero width and height is taken to mean no place on screen, and gives Qt a null
    // QRect.
    if (rect.width == 0 && rect.height == 0) return {};
    return QRect(bar.client_area()->mapToGlobal(QPoint(rect.left, rect.top)), QSize(rect.width, rect.height));
}

// A part that the bar paints itself: a child of the bar with no widget of its own.
class PaintedPart final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // bar_ is a QPointer, so it turns null when the BarWindow is destroyed; isValid then reports
    // false and the other methods return empty values.
    PaintedPart(BarWindow* bar, int part) : bar_(bar), part_(part) {}

    bool isValid() const override { return !bar_.isNull(); }
    // No QObject stands behind a painted part; Qt knows it only by the unique id from
    // registerAccessibleInterface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return bar_ ? interface_of(bar_.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QAccessible::Role role() const override { return role_of(read().role); }
    QString text(QAccessible::Text kind) const override {
        if (!bar_) return {};
        switch (kind) {
        case QAccessible::Name: return text_of(read().name);
        case QAccessible::Description: return text_of(read().description);
        default: return {};
        }
    }
    QAccessible::State state() const override {
        if (!bar_) return {};
        return state_of(read().states);
    }
    QRect rect() const override { return bar_ ? on_screen(*bar_, read().rect) : QRect(); }
    QStringList actionNames() const override {
        QStringList names;
        if (!bar_) return names;
        for (const AccessibleAction action : read().actions) names.push_back(action_name(action));
        return names;
    }
    void doAction(const QString& name) override {
        if (!bar_) return;
        for (const AccessibleAction action : read().actions)
            if (name == action_name(action)) bar_->act_for_assistive_technology(part_, action);
    }

private:
    // Queries the model afresh on each call, so nothing goes stale after a row change; bar_ must
    // not be null.
    AccessiblePart read() const { return accessible_part(bar_->accessible_view(), part_); }

    QPointer<BarWindow> bar_;
    int part_;
};

class BarInterface;

// The bars whose interface someone has asked for: only they have anyone to tell.
QHash<const BarWindow*, BarInterface*>& asked_for() {
    static QHash<const BarWindow*, BarInterface*> interfaces;
    return interfaces;
}

class BarInterface final : public QAccessibleWidget {
public:
    // The registered parts are handed to Qt's interface cache, and the destructor deletes them by
    // their ids. The handle is skipped because its widget gets its own interface from the factory.
    explicit BarInterface(BarWindow* bar) : QAccessibleWidget(bar, role_of(bar_role)), bar_(bar) {
        asked_for().insert(bar, this);
        for (int part = 0; part < bar_part_count; ++part) {
            if (bar_part_kind(part) == BarPartKind::drag_handle) continue;
            painted_[static_cast<std::size_t>(part)] = new PaintedPart(bar, part);
            QAccessible::registerAccessibleInterface(painted_[static_cast<std::size_t>(part)]);
        }
    }
    ~BarInterface() override {
        // Removed first, so that an announcement during teardown finds no interface.
        asked_for().remove(bar_);
        for (QAccessibleInterface* part : painted_)
            if (part != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }

    QString text(QAccessible::Text kind) const override {
        // The name follows the row on show, so it changes with row_offset.
        if (kind == QAccessible::Name) return text_of(bar_name(bar_->window_state().row_offset));
        return QAccessibleWidget::text(kind);
    }
    // Counts the handle too: indexes run from 0 to bar_part_count - 1, and each one maps to a
    // child.
    int childCount() const override { return bar_part_count; }
    QAccessibleInterface* child(int index) const override {
        if (!is_bar_part(index)) return nullptr;
        if (bar_part_kind(index) == BarPartKind::drag_handle) return interface_of(bar_->drag_handle());
        return painted_[static_cast<std::size_t>(index)];
    }
    // A linear search through child(), so the handle's widget interface is found as well; anything
    // else gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < bar_part_count; ++index)
            if (this->child(index) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt passes screen coordinates; the model hit-tests in client-area coordinates.
        const QPoint point = bar_->client_area()->mapFromGlobal(QPoint(x, y));
        const std::optional<int> part = accessible_part_at(bar_->accessible_view(), PixelPoint{point.x(), point.y()});
        return part ? child(*part) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const std::optional<int> part = focused_part(bar_->accessible_view());
        return part ? child(*part) : nullptr;
    }

    // Tells assistive technology of the change; the bar itself when the news names no part.
    void tell(const AccessibleNews& news) {
        // When the news names the drag handle, child() yields the handle widget's interface.
        QAccessibleInterface* target = news.part ? child(*news.part) : this;
        switch (news.change) {
        case AccessibleChange::focus: return send(QAccessibleEvent(target, QAccessible::Focus));
        case AccessibleChange::name: return send(QAccessibleEvent(target, QAccessible::NameChanged));
        case AccessibleChange::description: return send(QAccessibleEvent(target, QAccessible::DescriptionChanged));
        // Marks only that invisibility changed, not its new value; a listener reads the new one
        // from state().
        case AccessibleChange::visibility: {
            QAccessible::State changed;
            changed.invisible = true;
            return send(QAccessibleStateChangeEvent(target, changed));
        }
        }
    }
    void tell_hints() {
        // since_told compares against what was last told, so a hint that did not change sends
        // nothing.
        for (const AccessibleNews& news : hint_news_.since_told(bar_->accessible_view())) tell(news);
    }

private:
    // updateAccessibility takes the event by pointer, so a temporary that lives to the end of the
    // call is enough.
    static void send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

    BarWindow* bar_;
    HintNews hint_news_;
    // The handle's place stays empty: it is a widget, with its own interface.
    std::array<QAccessibleInterface*, bar_part_count> painted_{};
};

class DragHandleInterface final : public QAccessibleWidget {
public:
    // The role is read once, at construction; the name and place are read from the model at each
    // query.
    explicit DragHandleInterface(QWidget* handle, BarWindow* bar)
        : QAccessibleWidget(handle, role_of(accessible_part(bar->accessible_view(), drag_handle_part).role)), bar_(bar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && bar_) return text_of(read().name);
        return QAccessibleWidget::text(kind);
    }
    QRect rect() const override { return bar_ ? on_screen(*bar_, read().rect) : QAccessibleWidget::rect(); }
    // The bar, past the surface that the handle lies on: the surface is no part the user meets.
    QAccessibleInterface* parent() const override { return bar_ ? interface_of(bar_.data()) : nullptr; }

private:
    AccessiblePart read() const { return accessible_part(bar_->accessible_view(), drag_handle_part); }

    QPointer<BarWindow> bar_;
};

// Qt calls this for each object that needs an interface; the class name is ignored. The handle is
// recognised by its object name and by its top-level window being a BarWindow. For any other
// object the factory returns nullptr, which leaves the object to Qt's other factories.
QAccessibleInterface* bar_parts(const QString&, QObject* object) {
    if (auto* bar = dynamic_cast<BarWindow*>(object)) return new BarInterface(bar);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || widget->objectName() != QLatin1String("drag_handle")) return nullptr;
    if (auto* bar = dynamic_cast<BarWindow*>(widget->window())) return new DragHandleInterface(widget, bar);
    return nullptr;
}

// Null until assistive technology has asked for this bar.
BarInterface* bar_interface(const BarWindow& bar) { return asked_for().value(&bar, nullptr); }

}  // namespace

void install_bar_accessibility() {
    // A static local is initialised once, even across threads, so the factory is installed only on
    // the first call.
    static const bool installed = [] {
        QAccessible::installFactory(bar_parts);
        return true;
    }();
    (void)installed;
}

void announce_focused_button(BarWindow& bar, int column) {
    // After the window system's own news of the bar taking the focus, which would otherwise
    // come last and name the bar instead of the button, and which may be what first asks for
    // the bar's interface.
    QMetaObject::invokeMethod(
        &bar,
        [&bar, column] {
            // Looked up when the queued call runs, so an interface first created by the window
            // system's focus news in the meantime is found. With the bar as the context object, Qt
            // drops the call if the bar is destroyed first.
            BarInterface* bar_access = bar_interface(bar);
            if (bar_access == nullptr) return;
            // When focus_news has nothing for this column, nothing is sent.
            if (const std::optional<AccessibleNews> news = focus_news(bar.window_state(), column)) bar_access->tell(*news);
        },
        Qt::QueuedConnection);
}

void announce_row(BarWindow& bar) {
    BarInterface* bar_access = bar_interface(bar);
    if (bar_access == nullptr) return;
    // Each item from row_news is sent in turn, whatever changed in the row.
    for (const AccessibleNews& news : row_news()) bar_access->tell(news);
}

void announce_hints(BarWindow& bar) {
    if (BarInterface* bar_access = bar_interface(bar)) bar_access->tell_hints();
}

}  // namespace tavilune
