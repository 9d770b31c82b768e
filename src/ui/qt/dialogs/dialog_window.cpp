#include "ui/qt/dialogs/dialog_window.h"

#include "core/model/geometry.h"
#include "core/model/text_encoding.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMetaObject>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tavilune {

namespace {

// Far wider than any field; more would only cost time to lay out.
constexpr std::size_t longest_field_text = 4096;
// Where a field whose text was cut keeps the whole text.
constexpr const char* whole_text_property = "tavilune_whole_text";

constexpr double smallest_point_size = 6;
constexpr double point_size_step = 0.25;

// A caption as a label with a buddy shows it: "&" marks the next letter as the access key, and
// "&&" shows one "&".
QString shown_caption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

int caption_width(const QLabel& label) {
    return label.fontMetrics().horizontalAdvance(shown_caption(label.text())) + 1;
}

void fit_caption(QLabel& label, int window_width) {
    QRect box = label.geometry();
    // A taller font than the one the dialog was laid out for grows the label downwards.
    box.setHeight(std::max(box.height(), label.fontMetrics().height()));
    label.setGeometry(box);
    if (caption_width(label) <= box.width()) return;
    if (label.alignment().testFlag(Qt::AlignRight)) {
        box.setLeft(std::max(0, box.right() + 1 - caption_width(label)));
    } else {
        box.setRight(std::min(window_width - 1, box.left() + caption_width(label) - 1));
    }
    label.setGeometry(box);
    for (double size = label.font().pointSizeF(); caption_width(label) > box.width() && size > smallest_point_size;) {
        size -= point_size_step;
        QFont font = label.font();
        font.setPointSizeF(size);
        label.setFont(font);
    }
}

}  // namespace

QRect pixel_rect(TwipRect rect) {
    const PixelRect pixels = pixel_rect_of(rect);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

void set_up_dialog_window(QDialog& dialog, const QString& caption, TwipSize size) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setWindowTitle(caption);
    dialog.setModal(true);
    dialog.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    set_font(dialog, dialog_point_size, Weight::normal);
    dialog.setFixedSize(pixel_rect({0, 0, size.width, size.height}).size());
}

void place(QWidget& control, TwipRect geometry) { control.setGeometry(pixel_rect(geometry)); }

QPushButton* add_button(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry) {
    auto* button = new QPushButton(caption, &dialog);
    button->setObjectName(name);
    place(*button, geometry);
    return button;
}

QLabel* add_label(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(caption, &dialog);
    label->setObjectName(name);
    label->setAlignment(alignment);
    place(*label, geometry);
    fit_caption(*label, dialog.width());
    return label;
}

void name_by_label(QLabel& label, QWidget& control) {
    label.setBuddy(&control);
    control.setAccessibleName(shown_caption(label.text()));
}

void set_font(QWidget& control, double point_size, Weight weight) {
    QFont font = control.font();
    font.setPointSizeF(point_size);
    font.setBold(weight == Weight::bold);
    control.setFont(font);
}

void make_ok_button(QDialog& dialog, QPushButton& ok) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) button->setAutoDefault(true);
    ok.setDefault(true);
}

void FixedDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void set_field_text(QLineEdit& field, const std::string& text) {
    const std::string_view shown = leading_characters(text, longest_field_text);
    // Setting the text also clears the field's modified flag, which marks a user's edit.
    field.setText(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
    field.setProperty(whole_text_property,
                      shown.size() < text.size() ? QVariant(QByteArray::fromStdString(text)) : QVariant());
}

std::string field_text(const QLineEdit& field) {
    const QVariant whole = field.property(whole_text_property);
    if (whole.isValid() && !field.isModified()) return whole.toByteArray().toStdString();
    return field.text().toStdString();
}

// Some window managers (openbox among them) draw minimize, maximize and close buttons on
// every decorated window, whatever its hints ask. Close is ignored above and maximize is
// refused for a fixed size; a minimized modal dialog would leave the bar waiting behind
// nothing to see, so it comes back at once.
void FixedDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); }, Qt::QueuedConnection);
}

}  // namespace tavilune
