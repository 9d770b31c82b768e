#pragma once

#include "core/model/geometry.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavilune {

inline constexpr double dialog_point_size = 8.25;

QRect pixel_rect(TwipRect rect);

// A modal dialog of fixed size with its caption and no buttons in its title bar, in the
// desktop's sans-serif at 8.25 points. Where it opens is open_beside's to say.
void set_up_dialog_window(QDialog& dialog, const QString& caption, TwipSize size);

void place(QWidget& control, TwipRect geometry);

QPushButton* add_button(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry);

// A label in its place. A caption wider or taller than the place, as the desktop's font may
// make it, widens the label away from its aligned edge and lengthens it downwards, and where
// the window ends first the font gets smaller until the caption fits.
QLabel* add_label(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry,
                  Qt::Alignment alignment);

// The label names the control for a screen reader: as its buddy, which gives the control a
// "labelled by" relation, and as its accessible name, which lists take only from there.
void name_by_label(QLabel& label, QWidget& control);

enum class Weight { normal, bold };
void set_font(QWidget& control, double point_size, Weight weight);

// Enter presses the push button that has the keyboard focus; anywhere else (a text field,
// a list, a scroll bar) it presses `ok`, and only while `ok` is enabled.
void make_ok_button(QDialog& dialog, QPushButton& ok);

// A text field shows at most the first few thousand characters of its text, so that a text
// of any length is laid out at once; a text that was cut comes back whole as long as the
// user has not edited the field since.
void set_field_text(QLineEdit& field, const std::string& text);
std::string field_text(const QLineEdit& field);

// A dialog that only its own OK and Cancel close, and that does not stay minimized.
class FixedDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace tavilune
