#include "ui/qt/bar/bar_accessible.h"

#include "core/bar/accessible_names.h"
#include "core/model/geometry.h"
#include "ui/qt/bar/bar_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>

#include <array>
#include <vector>

namespace tavilune {

namespace {

// The bar's children, in this order: the ten buttons, the drag handle, the two hints.
constexpr int handle_child = column_count;
constexpr int exit_child = column_count + 1;
constexpr int customize_child = column_count + 2;
constexpr int bar_child_count = column_count + 3;

int hint_child(Hint hint) { return hint == Hint::exit ? exit_child : customize_child; }

QString text_of(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QAccessibleInterface* interface_of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A part that the bar paints itself: a child of the bar with no widget of its own.
class PaintedPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PaintedPart(BarWindow* bar) : bar_(bar) {}

    bool isValid() const override { return !bar_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return bar_ ? interface_of(bar_.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QRect rect() const override {
        if (!bar_) return {};
        const QRect area = rect_in_client_area();
        return QRect(bar_->client_area()->mapToGlobal(area.topLeft()), area.size());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual QRect rect_in_client_area() const = 0;

    QPointer<BarWindow> bar_;
};

class ButtonPart final : public PaintedPart {
public:
    ButtonPart(BarWindow* bar, int column) : PaintedPart(bar), column_(column) {}

    QString text(QAccessible::Text kind) const override {
        if (!bar_) return {};
        const Slot& slot = bar_->app_state().slot_table[static_cast<std::size_t>(slot_at(bar_->window_state().row_offset, column_))];
        switch (kind) {
        case QAccessible::Name: return text_of(button_name(slot, column_));
        case QAccessible::Description: return text_of(slot.command);
        default: return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (!bar_) return state;
        state.invisible = !bar_->isVisible();
        const BarWindowState& window = bar_->window_state();
        state.focused = window.keyboard_focus == KeyboardFocus::on_bar && window.focus_column == column_;
        return state;
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& action) override {
        if (!bar_) return;
        if (action == pressAction()) bar_->press_button(column_);
        if (action == showMenuAction()) bar_->edit_button(column_);
    }

private:
    QRect rect_in_client_area() const override {
        const BarLayout& layout = bar_->layout();
        const int side = layout.button_size + 1;
        return QRect(button_left(layout, column_), layout.horizontal_border, side, side);
    }

    int column_;
};

class HintPart final : public PaintedPart {
public:
    HintPart(BarWindow* bar, Hint hint) : PaintedPart(bar), hint_(hint) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return {};
        return QString::fromUtf8(hint_ == Hint::exit ? exit_hint_name : customize_hint_name);
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !bar_ || !bar_->hint_shown(hint_);
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (bar_ && action == pressAction()) bar_->press_hint(hint_);
    }

private:
    QRect rect_in_client_area() const override { return bar_->hint_shown(hint_) ? bar_->hint_label()->geometry() : QRect(); }

    Hint hint_;
};

class BarInterface;

// The bars whose interface someone has asked for: only they have anyone to tell.
QHash<const BarWindow*, BarInterface*>& asked_for() {
    static QHash<const BarWindow*, BarInterface*> interfaces;
    return interfaces;
}

class BarInterface final : public QAccessibleWidget {
public:
    explicit BarInterface(BarWindow* bar) : QAccessibleWidget(bar, QAccessible::ToolBar), bar_(bar) {
        asked_for().insert(bar, this);
        for (int column = 0; column < column_count; ++column) painted_[static_cast<std::size_t>(column)] = new ButtonPart(bar, column);
        for (const Hint hint : {Hint::exit, Hint::customize})
            painted_[static_cast<std::size_t>(hint_child(hint))] = new HintPart(bar, hint);
        for (QAccessibleInterface* part : painted_)
            if (part != nullptr) QAccessible::registerAccessibleInterface(part);
    }
    ~BarInterface() override {
        asked_for().remove(bar_);
        for (QAccessibleInterface* part : painted_)
            if (part != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return text_of(bar_name(bar_->window_state().row_offset));
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return bar_child_count; }
    QAccessibleInterface* child(int index) const override {
        if (index == handle_child) return interface_of(bar_->drag_handle());
        if (index < 0 || index >= bar_child_count) return nullptr;
        return painted_[static_cast<std::size_t>(index)];
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < bar_child_count; ++index)
            if (this->child(index) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = bar_->client_area()->mapFromGlobal(QPoint(x, y));
        if (bar_->drag_handle()->geometry().contains(point)) return child(handle_child);
        for (const Hint hint : {Hint::exit, Hint::customize})
            if (bar_->hint_shown(hint) && bar_->hint_label()->geometry().contains(point)) return child(hint_child(hint));
        const BarLayout& layout = bar_->layout();
        const auto px = static_cast<float>(point.x());
        const auto py = static_cast<float>(point.y());
        if (over_button(layout, px, py)) return child(column_at(layout, px));
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const BarWindowState& window = bar_->window_state();
        return window.keyboard_focus == KeyboardFocus::on_bar ? child(window.focus_column) : nullptr;
    }

    QAccessibleInterface* painted(int index) const { return painted_[static_cast<std::size_t>(index)]; }

    // The hints whose showing changed since they were last told of, which now counts as told.
    std::vector<QAccessibleInterface*> hints_changed() {
        std::vector<QAccessibleInterface*> changed;
        for (const Hint hint : {Hint::exit, Hint::customize}) {
            bool& told_shown = hints_told_shown_[static_cast<std::size_t>(hint_child(hint) - exit_child)];
            const bool shown = bar_->hint_shown(hint);
            if (shown == told_shown) continue;
            told_shown = shown;
            changed.push_back(painted(hint_child(hint)));
        }
        return changed;
    }

private:
    BarWindow* bar_;
    std::array<bool, 2> hints_told_shown_{};
    // The handle's place stays empty: it is a widget, with its own interface.
    std::array<QAccessibleInterface*, bar_child_count> painted_{};
};

class DragHandleInterface final : public QAccessibleWidget {
public:
    explicit DragHandleInterface(QWidget* handle, BarWindow* bar) : QAccessibleWidget(handle, QAccessible::Grip), bar_(bar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return QString::fromUtf8(drag_handle_name);
        return QAccessibleWidget::text(kind);
    }
    // The bar, past the surface that the handle lies on: the surface is no part the user meets.
    QAccessibleInterface* parent() const override { return bar_ ? interface_of(bar_.data()) : nullptr; }

private:
    QPointer<BarWindow> bar_;
};

QAccessibleInterface* bar_parts(const QString&, QObject* object) {
    if (auto* bar = dynamic_cast<BarWindow*>(object)) return new BarInterface(bar);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || widget->objectName() != QLatin1String("drag_handle")) return nullptr;
    if (auto* bar = dynamic_cast<BarWindow*>(widget->window())) return new DragHandleInterface(widget, bar);
    return nullptr;
}

BarInterface* bar_interface(const BarWindow& bar) { return asked_for().value(&bar, nullptr); }

}  // namespace

void install_bar_accessibility() {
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
            BarInterface* bar_access = bar_interface(bar);
            if (bar_access == nullptr || bar.window_state().focus_mark_column != column) return;
            QAccessibleEvent focus(bar_access->painted(column), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

void announce_row(BarWindow& bar) {
    BarInterface* bar_access = bar_interface(bar);
    if (bar_access == nullptr) return;
    QAccessibleEvent bar_name_changed(bar_access, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&bar_name_changed);
    for (int column = 0; column < column_count; ++column) {
        for (const QAccessible::Event change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            QAccessibleEvent event(bar_access->painted(column), change);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void announce_hints(BarWindow& bar) {
    BarInterface* bar_access = bar_interface(bar);
    if (bar_access == nullptr) return;
    QAccessible::State changed;
    changed.invisible = true;
    for (QAccessibleInterface* hint : bar_access->hints_changed()) {
        QAccessibleStateChangeEvent event(hint, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tavilune
