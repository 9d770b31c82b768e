/*
 * Shows PictureBox widgets to assistive technology through a Qt accessibility factory. For an
 * IconPickerDialog's strip, picture_boxes returns a StripInterface: a list with strip_cell_count
 * StripItem children. Each child reads its name, selection and rectangle live from the picker's
 * state, and its press action selects the cell. Each StripInterface is recorded in asked_for under
 * its picker while it exists, and announce_strip sends events only for pickers recorded there. Any
 * other picture box becomes a plain graphic.
 */
#include "ui/qt/dialogs/picture_box_accessible.h"

#include "core/dialogs/icon_picker_form.h"
#include "core/dialogs/icon_picker_state.h"
#include "core/dialogs/icon_strip.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <array>

namespace tavilune {

namespace {

QAccessibleInterface* interface_of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class StripItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    StripItem(IconPickerDialog* picker, int cell) : picker_(picker), cell_(cell) {}

    // picker_ is a QPointer, so it turns null when the dialog is destroyed, and every query then
    // gives an empty answer.
    bool isValid() const override { return !picker_.isNull(); }
    // The item has no object of its own; it is reached only as a child of the strip's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return picker_ ? picker_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return picker_ ? interface_of(picker_->strip()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !picker_) return {};
        return QString::fromStdString(strip_cell_reading(picker_->picker_state(), cell_).name);
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!picker_) return state;
        const StripCellReading reading = strip_cell_reading(picker_->picker_state(), cell_);
        state.selectable = reading.selectable;
        state.selected = reading.selected;
        return state;
    }
    QRect rect() const override {
        if (!picker_) return {};
        const StripBox frame = strip_cell_frame(cell_);
        // A QRect built from two points includes both corners, as draw_box_outline does.
        const QRect cell(QPoint(frame.top_left.x, frame.top_left.y), QPoint(frame.bottom_right.x, frame.bottom_right.y));
        return QRect(picker_->strip()->mapToGlobal(cell.topLeft()), cell.size());
    }
    // Only the action interface is offered; any other type gets null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Selects the cell as a left press at its centre would.
        if (picker_ && action == pressAction()) picker_->select_cell(cell_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<IconPickerDialog> picker_;
    int cell_;
};

class StripInterface;

// The strips whose interface someone has asked for: only they have anyone to tell.
QHash<const IconPickerDialog*, StripInterface*>& asked_for() {
    // A function-local static exists before the first interface inserts into it.
    static QHash<const IconPickerDialog*, StripInterface*> interfaces;
    return interfaces;
}

class StripInterface final : public QAccessibleWidget {
public:
    StripInterface(PictureBox* strip, IconPickerDialog* picker)
        : QAccessibleWidget(strip, QAccessible::List), picker_(picker) {
        // QHash::insert replaces any earlier entry for the same picker.
        asked_for().insert(picker, this);
        for (int cell = 0; cell < strip_cell_count; ++cell) {
            items_[static_cast<std::size_t>(cell)] = new StripItem(picker, cell);
            // Registration gives each item an id, and the destructor deletes the items by that id.
            QAccessible::registerAccessibleInterface(items_[static_cast<std::size_t>(cell)]);
        }
    }
    ~StripInterface() override {
        asked_for().remove(picker_);
        for (QAccessibleInterface* item : items_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return QString::fromLatin1(icon_picker_form::strip_reader_name);
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return strip_cell_count; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= strip_cell_count) return nullptr;
        return items_[static_cast<std::size_t>(index)];
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < strip_cell_count; ++index)
            if (items_[static_cast<std::size_t>(index)] == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Accessibility supplies global coordinates; a point outside the strip has no child.
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        if (!widget()->rect().contains(point)) return nullptr;
        // strip_column turns x into a cell index, and child returns null for an index out of
        // range.
        return child(strip_column(point.x()));
    }

private:
    const IconPickerDialog* picker_;
    std::array<QAccessibleInterface*, strip_cell_count> items_{};
};

QAccessibleInterface* picture_boxes(const QString&, QObject* object) {
    // The factory is asked about every object, and returning null leaves the object to other
    // factories or to Qt's defaults.
    auto* box = dynamic_cast<PictureBox*>(object);
    if (box == nullptr) return nullptr;
    // Only the strip of the picker's own window becomes a list; the properties dialog's preview,
    // for example, becomes a graphic.
    if (auto* picker = dynamic_cast<IconPickerDialog*>(box->window()); picker != nullptr && box == picker->strip())
        return new StripInterface(box, picker);
    return new QAccessibleWidget(box, QAccessible::Graphic);
}

}  // namespace

void install_picture_box_accessibility() {
    // The static initialiser runs once, so the factory is installed a single time however many
    // dialogs are built.
    static const bool installed = [] {
        QAccessible::installFactory(picture_boxes);
        return true;
    }();
    (void)installed;
}

void announce_strip(IconPickerDialog& picker) {
    // No entry means no interface was ever made for this picker, so there is nobody to tell.
    QAccessibleInterface* strip = asked_for().value(&picker, nullptr);
    if (strip == nullptr) return;
    // Every cell gets both a name change and a selection change, whether or not it changed, so
    // listeners read both again.
    QAccessible::State changed;
    changed.selected = true;
    for (int cell = 0; cell < strip->childCount(); ++cell) {
        QAccessibleEvent renamed(strip->child(cell), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleStateChangeEvent selection(strip->child(cell), changed);
        QAccessible::updateAccessibility(&selection);
    }
}

}  // namespace tavilune
