/*
 * Builds and runs the frameless bar-settings dialog: a colour button, four labelled horizontal
 * scroll bars for the bar's layout values, and OK and Cancel. One table of layout controls drives
 * building the rows, loading them from state_.layout and storing them back, each row pointing at
 * the BarLayout member it edits. The chosen colour is kept apart from the bar's until OK, tinting
 * the labels and the dialog's background meanwhile. OK writes the layout and the colour as decimal
 * text, applies the colour to the bar and redraws it; Cancel changes neither state nor bar.
 */
#include "dialogs/settings/form5.h"

#include "model/app_state.h"
#include "model/layout.h"
#include "platform/surface/dialog_frame.h"
#include "platform/surface/system_colours.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <array>
#include <cstdint>
#include <utility>

namespace tavilune {

namespace {

// The window's place is its outer frame; the controls' places are inside it.
constexpr TwipRect form5_window{2145, 2280, 5490, 1545};
// The window manager draws no border around a window without a title bar, so the dialog
// paints the fixed dialog frame itself; the controls sit inside it.
constexpr int dialog_frame_width = 3;
constexpr TwipRect command3_color{180, 180, 1155, 1155};
constexpr TwipRect command1_ok{4410, 180, 870, 375};
constexpr TwipRect command2_cancel{4410, 900, 870, 375};

// A scroll bar, its label and the layout value it edits.
struct LayoutControl {
    const char* label_name;
    const char* caption;
    TwipRect label;
    const char* scroll_bar_name;
    TwipRect scroll_bar;
    // Pointer to the BarLayout member this row edits; load reads and accept_settings writes
    // through it, so a row's index is also its index in label1_ and scroll_bars_.
    std::int16_t BarLayout::*value;
    LayoutRange range;
    // The scroll bar's single step, taken on an arrow click; track_step is its page step, taken on
    // a click in the track.
    int arrow_step;
    int track_step;
};

constexpr std::array<LayoutControl, 4> layout_controls{{
    {"Label1(0)", "Button Size:", {1620, 180, 1425, 195}, "HScroll2", {3090, 150, 1005, 240},
     &BarLayout::button_size, button_size_range, 2, 4},
    {"Label1(1)", "Button Spacing:", {1620, 480, 1425, 195}, "HScroll3", {3090, 465, 1005, 240},
     &BarLayout::button_spacing, button_spacing_range, 1, 2},
    {"Label1(2)", "Vertical Border:", {1620, 810, 1425, 195}, "HScroll4", {3090, 780, 1005, 240},
     &BarLayout::vertical_border, vertical_border_range, 1, 2},
    {"Label1(3)", "Horizontal Border:", {1620, 1110, 1425, 195}, "HScroll5", {3090, 1095, 1005, 240},
     &BarLayout::horizontal_border, horizontal_border_range, 1, 2},
}};
// Index of the button-size row, the only scroll bar that button_size_changed keeps odd.
constexpr int button_size_control = 0;

// Twip places are measured inside the painted frame, so each pixel rectangle is shifted right and
// down by the frame width.
QRect control_rect(TwipRect twips) { return pixel_rect(twips).translated(dialog_frame_width, dialog_frame_width); }

// The desktop's font may be wider and taller than the one the dialog was laid out for:
// a right-aligned label then grows to the left and downwards, keeping its right edge and
// top, so that its whole caption shows.
QRect fitted_to_caption(QRect place, QSize caption) {
    // Example: a place 100 pixels wide whose right pixel is 199, with a caption 120 wide, gets
    // left 199 + 1 - 120 = 80 and keeps its right edge at 199.
    if (caption.width() > place.width()) place.setLeft(place.right() + 1 - caption.width());
    if (caption.height() > place.height()) place.setHeight(caption.height());
    return place;
}

// Rounds an even value up to the next odd one and leaves an odd one alone: 6 gives 7, 7 gives 7.
int next_odd(int value) { return 2 * (value / 2) + 1; }

// The button is a child of the dialog, which deletes it with itself.
QPushButton* make_button(QWidget* dialog, const char* name, const char* caption, TwipRect place) {
    auto* button = new QPushButton(QString::fromLatin1(caption), dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(control_rect(place));
    return button;
}

}  // namespace

Form5::Form5(AppState& state, BarPainting& bar, ColourChooser choose_colour, QWidget* parent)
    : FixedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state), bar_(bar),
      choose_colour_(std::move(choose_colour)) {
    const QRect window = pixel_rect(form5_window);
    move(window.topLeft());
    setFixedSize(window.size());
    // The dialog's font is set before any child is made, so the labels inherit it and the sizeHint
    // each is fitted to is measured in that font.
    set_font(*this, dialog_point_size, Weight::normal);

    auto* command3 = make_button(this, "Command3", "Color", command3_color);
    for (std::size_t i = 0; i < layout_controls.size(); ++i) {
        const LayoutControl& control = layout_controls[i];
        label1_[i] = new QLabel(QString::fromLatin1(control.caption), this);
        label1_[i]->setObjectName(QString::fromLatin1(control.label_name));
        label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label1_[i]->setGeometry(fitted_to_caption(control_rect(control.label), label1_[i]->sizeHint()));
        label1_[i]->setAutoFillBackground(true);

        scroll_bars_[i] = new QScrollBar(Qt::Horizontal, this);
        scroll_bars_[i]->setObjectName(QString::fromLatin1(control.scroll_bar_name));
        scroll_bars_[i]->setGeometry(control_rect(control.scroll_bar));
        scroll_bars_[i]->setRange(control.range.minimum, control.range.maximum);
        scroll_bars_[i]->setSingleStep(control.arrow_step);
        scroll_bars_[i]->setPageStep(control.track_step);
    }
    auto* command1 = make_button(this, "Command1", "OK", command1_ok);
    auto* command2 = make_button(this, "Command2", "Cancel", command2_cancel);
    set_font(*command1, dialog_point_size, Weight::bold);
    set_font(*command2, dialog_point_size, Weight::bold);

    // Only the button-size bar is watched; the others are read once, on OK.
    connect(scroll_bars_[button_size_control], &QScrollBar::valueChanged, this, &Form5::button_size_changed);
    connect(command3, &QPushButton::clicked, this, &Form5::choose_colour);
    connect(command1, &QPushButton::clicked, this, &Form5::accept_settings);
    connect(command2, &QPushButton::clicked, this, &Form5::reject);
    // Loading comes after the connections, so an even button size changed in by load goes through
    // button_size_changed and shows as the next odd value.
    load();
}

std::string Form5::chosen_color_text() const { return colour_decimal_text(chosen_colour()); }

// Until activate runs, chosen_colour_ is empty and the bar's current background stands in.
ColourValue Form5::chosen_colour() const { return chosen_colour_.value_or(bar_.background_colour()); }

void Form5::load() {
    for (std::size_t i = 0; i < layout_controls.size(); ++i) {
        const LayoutControl& control = layout_controls[i];
        // Each stored value is clamped into its row's range before it is shown.
        scroll_bars_[i]->setValue(clamped_to(control.range, state_.layout.*control.value));
    }
}

void Form5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The colour chooser closing must not take the chosen colour back to the bar's.
    if (!chosen_colour_) activate();
}

// From here on the dialog keeps its own colour, so later changes to the bar's background no longer
// show until OK.
void Form5::activate() {
    chosen_colour_ = bar_.background_colour();
    show_chosen_colour();
}

// Example: dragging to 8 calls setValue(9), which calls this again with 9; setValue(9) then
// changes nothing and no further signal follows.
void Form5::button_size_changed(int value) {
    // Setting the value calls this once more, which leaves the odd value alone.
    scroll_bars_[button_size_control]->setValue(next_odd(value));
}

void Form5::choose_colour() {
    const QColor start = qcolor_of(chosen_colour());
    // A dismissed chooser yields an invalid colour, which leaves the chosen colour as it was.
    const QColor chosen = choose_colour_(start, this);
    // Reporting the start colour keeps a system colour a system colour.
    if (!chosen.isValid() || chosen.rgb() == start.rgb()) return;
    // Only red, green and blue are kept; the chooser's alpha is dropped.
    chosen_colour_ = colour_from_rgb(Rgb{static_cast<std::uint8_t>(chosen.red()),
                                         static_cast<std::uint8_t>(chosen.green()),
                                         static_cast<std::uint8_t>(chosen.blue())});
    show_chosen_colour();
}

// Everything is stored and the bar redrawn before accept() closes the dialog; Cancel goes straight
// to reject and skips all of it.
void Form5::accept_settings() {
    for (std::size_t i = 0; i < layout_controls.size(); ++i)
        state_.layout.*layout_controls[i].value = static_cast<std::int16_t>(scroll_bars_[i]->value());
    const ColourValue colour = chosen_colour();
    state_.layout.bar_color_text = colour_decimal_text(colour);
    bar_.set_background_colour(colour);
    bar_.resize_form();
    bar_.draw_buttons();
    bar_.show_icons();
    accept();
}

// The labels fill their background from the Window role, so setting it makes them match the colour
// paintEvent fills the dialog with; update() asks for that repaint.
void Form5::show_chosen_colour() {
    const QColor colour = qcolor_of(chosen_colour());
    for (QLabel* label : label1_) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
    }
    update();
}

void Form5::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour fills only the inside of the frame, which is then painted over the whole
    // rectangle.
    painter.fillRect(rect().adjusted(dialog_frame_width, dialog_frame_width, -dialog_frame_width, -dialog_frame_width),
                     qcolor_of(chosen_colour()));
    paint_dialog_frame(painter, rect());
}

// Runs the dialog modally; it and all its controls are destroyed when exec returns.
void show_bar_settings_dialog(AppState& state, BarPainting& bar, QWidget* parent, const ColourChooser& choose_colour) {
    Form5 dialog(state, bar, choose_colour, parent);
    dialog.exec();
}

}  // namespace tavilune
