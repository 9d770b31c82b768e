#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

namespace tavilune {

// A window's or a control's place, in twips; a control's is inside its window.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr double dialog_point_size = 8.25;

QRect pixel_rect(TwipRect rect);

// A modal dialog of fixed size, placed on the screen, with its caption and no buttons in
// its title bar, in the desktop's sans-serif at 8.25 points.
void set_up_dialog_window(QDialog& dialog, const QString& caption, TwipRect geometry);

void place(QWidget& control, TwipRect geometry);

QPushButton* add_button(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry);

// A label in its place. A caption wider or taller than the place, as the desktop's font may
// make it, widens the label away from its aligned edge and lengthens it downwards, and where
// the window ends first the font gets smaller until the caption fits.
QLabel* add_label(QDialog& dialog, const char* name, const QString& caption, TwipRect geometry,
                  Qt::Alignment alignment);

enum class Weight { normal, bold };
void set_font(QWidget& control, double point_size, Weight weight);

// Enter presses `ok` only, and only while it is enabled; the other buttons take Enter as
// nothing rather than as a click of their own.
void make_ok_button(QDialog& dialog, QAbstractButton& ok);

// A dialog that only its own OK and Cancel close.
class FixedDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace tavilune
