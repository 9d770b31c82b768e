#include "ui/qt/dialogs/bar_settings_dialog.h"

#include "core/model/app_state.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"
#include "core/model/text_contrast.h"
#include "ui/qt/bar/dialog_frame.h"
#include "ui/qt/system/system_colours.h"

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
constexpr TwipRect window_place{2145, 2280, 5490, 1545};
constexpr TwipRect colour_button_place{180, 180, 1155, 1155};
constexpr TwipRect ok_button_place{4410, 180, 870, 375};
constexpr TwipRect cancel_button_place{4410, 900, 870, 375};

// A scroll bar, its label and the layout value it edits.
struct LayoutControl {
    const char* label_name;
    const char* caption;
    TwipRect label;
    const char* scroll_bar_name;
    TwipRect scroll_bar;
    std::int16_t BarLayout::*value;
    LayoutRange range;
    int arrow_step;
    int track_step;
};

constexpr std::array<LayoutControl, 4> layout_controls{{
    {"size_label", "Button Size:", {1620, 180, 1425, 195}, "size_scroll", {3090, 150, 1005, 240},
     &BarLayout::button_size, button_size_range, 2, 4},
    {"spacing_label", "Button Spacing:", {1620, 480, 1425, 195}, "spacing_scroll", {3090, 465, 1005, 240},
     &BarLayout::button_spacing, button_spacing_range, 1, 2},
    {"vertical_border_label", "Vertical Border:", {1620, 810, 1425, 195}, "vertical_border_scroll", {3090, 780, 1005, 240},
     &BarLayout::vertical_border, vertical_border_range, 1, 2},
    {"horizontal_border_label", "Horizontal Border:", {1620, 1110, 1425, 195}, "horizontal_border_scroll", {3090, 1095, 1005, 240},
     &BarLayout::horizontal_border, horizontal_border_range, 1, 2},
}};
constexpr int button_size_control = 0;

// The window manager draws no border around a window without a title bar, so the dialog
// paints the bar's raised frame itself, and its controls sit inside that frame.
TwipRect inside_frame(TwipRect place) {
    constexpr int frame_twips = bar_frame_width * twips_per_pixel;
    return {place.left + frame_twips, place.top + frame_twips, place.width, place.height};
}

int next_odd(int value) { return 2 * (value / 2) + 1; }

Rgb rgb_from(const QColor& colour) {
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

BarSettingsDialog::BarSettingsDialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent)
    : FixedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state), bar_(bar),
      choose_colour_(choose_colour) {
    const QRect window = pixel_rect(window_place);
    move(window.topLeft());
    setFixedSize(window.size());
    set_font(*this, dialog_point_size, Weight::normal);
    // Without a caption the window says nothing to a screen reader; it is what the customize
    // hint opens.
    setAccessibleName("Customize");

    QPushButton* colour_button = add_button(*this, "colour_button", "Color", inside_frame(colour_button_place));
    for (std::size_t i = 0; i < layout_controls.size(); ++i) {
        const LayoutControl& control = layout_controls[i];
        labels_[i] = add_label(*this, control.label_name, control.caption, inside_frame(control.label),
                               Qt::AlignRight | Qt::AlignTop);
        labels_[i]->setAutoFillBackground(true);

        scroll_bars_[i] = new QScrollBar(Qt::Horizontal, this);
        scroll_bars_[i]->setObjectName(QString::fromLatin1(control.scroll_bar_name));
        place(*scroll_bars_[i], inside_frame(control.scroll_bar));
        name_by_label(*labels_[i], *scroll_bars_[i]);
        scroll_bars_[i]->setRange(control.range.minimum, control.range.maximum);
        scroll_bars_[i]->setSingleStep(control.arrow_step);
        scroll_bars_[i]->setPageStep(control.track_step);
    }
    QPushButton* ok_button = add_button(*this, "ok_button", "OK", inside_frame(ok_button_place));
    QPushButton* cancel_button = add_button(*this, "cancel_button", "Cancel", inside_frame(cancel_button_place));
    set_font(*ok_button, dialog_point_size, Weight::bold);
    set_font(*cancel_button, dialog_point_size, Weight::bold);
    make_ok_button(*this, *ok_button);

    connect(scroll_bars_[button_size_control], &QScrollBar::valueChanged, this, &BarSettingsDialog::button_size_changed);
    connect(colour_button, &QPushButton::clicked, this, &BarSettingsDialog::choose_colour);
    connect(ok_button, &QPushButton::clicked, this, &BarSettingsDialog::accept_settings);
    connect(cancel_button, &QPushButton::clicked, this, &BarSettingsDialog::reject);
    load();
}

std::string BarSettingsDialog::chosen_color_text() const { return colour_decimal_text(chosen_colour()); }

ColourValue BarSettingsDialog::chosen_colour() const { return chosen_colour_.value_or(bar_.background_colour()); }

void BarSettingsDialog::load() {
    for (std::size_t i = 0; i < layout_controls.size(); ++i) {
        const LayoutControl& control = layout_controls[i];
        scroll_bars_[i]->setValue(clamped_to(control.range, state_.layout.*control.value));
    }
}

void BarSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The colour chooser closing must not take the chosen colour back to the bar's.
    if (!chosen_colour_) activate();
}

void BarSettingsDialog::activate() {
    chosen_colour_ = bar_.background_colour();
    show_chosen_colour();
}

void BarSettingsDialog::button_size_changed(int value) {
    // Setting the value calls this once more, which leaves the odd value alone.
    scroll_bars_[button_size_control]->setValue(next_odd(value));
}

void BarSettingsDialog::choose_colour() {
    const Rgb start = rgb_from(qcolor_of(chosen_colour()));
    const std::optional<Rgb> chosen = choose_colour_.choose_colour(start);
    // The colour it started from keeps a system colour a system colour.
    if (!chosen || (chosen->red == start.red && chosen->green == start.green && chosen->blue == start.blue)) return;
    chosen_colour_ = colour_from_rgb(*chosen);
    show_chosen_colour();
}

void BarSettingsDialog::accept_settings() {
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

void BarSettingsDialog::show_chosen_colour() {
    const QColor colour = qcolor_of(chosen_colour());
    const QColor text = qcolor_of(readable_text_colour(rgb_from(colour)));
    for (QLabel* label : labels_) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    update();
}

void BarSettingsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(bar_frame_width, bar_frame_width, -bar_frame_width, -bar_frame_width),
                     qcolor_of(chosen_colour()));
    paint_dialog_frame(painter, rect());
}

void show_bar_settings_dialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent) {
    BarSettingsDialog dialog(state, bar, choose_colour, parent);
    dialog.exec();
}

}  // namespace tavilune
