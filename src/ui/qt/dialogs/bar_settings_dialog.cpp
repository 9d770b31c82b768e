/*
 * Builds the bar-settings window from twip places shifted inside a frame it paints itself, and
 * loads the layout's values into one scroll bar per layout control. Each scroll-bar change goes to
 * show_values, which writes the values beside the bars and, once a colour is chosen, hands values
 * and colour to the trial so the bar shows them. The chosen colour stays empty until the first
 * show, when activate copies the bar's, and "Color" may replace it afterwards. OK passes the
 * values and colour to the trial's ok, and Cancel or Escape calls its cancel.
 */
#include "ui/qt/dialogs/bar_settings_dialog.h"

#include "core/dialogs/bar_settings_form.h"
#include "core/model/app_state.h"
#include "core/model/geometry.h"
#include "core/model/layout.h"
#include "core/model/text_contrast.h"
#include "ui/qt/bar/dialog_frame.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/system/qt_system_colours.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace tavilune {

namespace {

// The window's size is its outer frame; the controls' places are inside it.
constexpr TwipRect window_place{0, 0, bar_settings_client.width, bar_settings_client.height};

// The object names of a scroll bar's label, the scroll bar and its value label.
struct ControlNames {
    const char* label;
    const char* scroll_bar;
    const char* value;
};

// Entry i names control i of layout_controls, so this order must follow that array's order.
constexpr std::array<ControlNames, layout_controls.size()> control_names{{
    {"size_label", "size_scroll", "size_value"},
    {"spacing_label", "spacing_scroll", "spacing_value"},
    {"vertical_border_label", "vertical_border_scroll", "vertical_border_value"},
    {"horizontal_border_label", "horizontal_border_scroll", "horizontal_border_value"},
}};

// The window manager draws no border around a window without a title bar, so the dialog
// paints the bar's raised frame itself, and its controls sit inside that frame.
TwipRect inside_frame(TwipRect place) {
    // The frame width is turned into twips so that the shift happens before pixel_rect converts;
    // width and height stay, so each control only moves right and down by the frame.
    constexpr int frame_twips = bar_frame_width * twips_per_pixel;
    return {place.left + frame_twips, place.top + frame_twips, place.width, place.height};
}

// QColor components lie in 0..255, so the narrowing casts lose nothing.
Rgb rgb_from(const QColor& colour) {
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

BarSettingsDialog::BarSettingsDialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent)
    : FixedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), bar_(bar), choose_colour_(choose_colour),
      trial_(state.layout, bar) {
    setFixedSize(pixel_rect(window_place).size());
    set_font(*this, dialog_point_size, Weight::normal);
    // Without a caption the window says nothing to a screen reader.
    setAccessibleName(bar_settings_reader_name);

    QPushButton* colour_button = add_button(*this, "colour_button", colour_button_caption, inside_frame(colour_button_place));
    for (std::size_t i = 0; i < layout_controls.size(); ++i) {
        const LayoutControl& control = layout_controls[i];
        labels_[i] = add_label(*this, control_names[i].label, QString::fromLatin1(control.caption),
                               inside_frame(control.label), Qt::AlignRight | Qt::AlignTop);
        // Without an autofilled background, the Window colour that show_chosen_colour puts in the
        // palette would not be painted behind the caption.
        labels_[i]->setAutoFillBackground(true);
        value_labels_[i] = add_label(*this, control_names[i].value, QString(), inside_frame(control.value_label),
                                     Qt::AlignLeft | Qt::AlignTop);
        value_labels_[i]->setAutoFillBackground(true);

        scroll_bars_[i] = new QScrollBar(Qt::Horizontal, this);
        scroll_bars_[i]->setObjectName(QString::fromLatin1(control_names[i].scroll_bar));
        place(*scroll_bars_[i], inside_frame(control.scroll_bar));
        // Names the scroll bar for a screen reader before it gets a value.
        name_by_label(*labels_[i], *scroll_bars_[i]);
        scroll_bars_[i]->setRange(control.range.minimum, control.range.maximum);
        // arrow_step is what an arrow click moves, and track_step is what a click in the trough
        // moves.
        scroll_bars_[i]->setSingleStep(control.arrow_step);
        scroll_bars_[i]->setPageStep(control.track_step);
    }
    QPushButton* ok_button =
        add_button(*this, "ok_button", bar_settings_ok_caption, inside_frame(bar_settings_ok_place));
    QPushButton* cancel_button =
        add_button(*this, "cancel_button", bar_settings_cancel_caption, inside_frame(bar_settings_cancel_place));
    set_font(*ok_button, dialog_point_size, Weight::bold);
    set_font(*cancel_button, dialog_point_size, Weight::bold);
    // Enter on a scroll bar or label then presses OK.
    make_ok_button(*this, *ok_button);

    // This is connected before load so the loaded size also passes through settled_value, and
    // before show_values so the settling slot runs first.
    connect(scroll_bars_[button_size_control], &QScrollBar::valueChanged, this, &BarSettingsDialog::button_size_changed);
    // Loading comes before show_values is connected, and chosen_colour_ is still empty here, so
    // neither step reaches the trial; the explicit call only fills the value labels.
    load(state.layout);
    show_values();
    // After the odd size rule, which may set the value once more: each change shows what the
    // scroll bars hold when it is done.
    for (QScrollBar* scroll_bar : scroll_bars_) connect(scroll_bar, &QScrollBar::valueChanged, this, &BarSettingsDialog::show_values);
    connect(colour_button, &QPushButton::clicked, this, &BarSettingsDialog::choose_colour);
    connect(ok_button, &QPushButton::clicked, this, &BarSettingsDialog::accept_settings);
    connect(cancel_button, &QPushButton::clicked, this, &BarSettingsDialog::reject);
}

std::string BarSettingsDialog::chosen_color_text() const { return colour_decimal_text(chosen_colour()); }

// Before the first show, chosen_colour_ is empty and the bar's own colour answers.
ColourValue BarSettingsDialog::chosen_colour() const { return chosen_colour_.value_or(bar_.background_colour()); }

void BarSettingsDialog::load(const BarLayout& layout) {
    const LayoutValues values = shown_values(layout);
    // QScrollBar clamps each value into the range set in the constructor.
    for (std::size_t i = 0; i < layout_controls.size(); ++i) scroll_bars_[i]->setValue(values[i]);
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
    scroll_bars_[button_size_control]->setValue(settled_value(button_size_control, value));
}

void BarSettingsDialog::choose_colour() {
    const Rgb start = rgb_from(qcolor_of(chosen_colour()));
    const ColourValue chosen = colour_after_chooser(chosen_colour(), start, choose_colour_.choose_colour(start));
    // An unchanged colour skips the relabelling, the repaint and a new trial.
    if (chosen == chosen_colour()) return;
    chosen_colour_ = chosen;
    show_chosen_colour();
    show_values();
}

LayoutValues BarSettingsDialog::values() const {
    LayoutValues values{};
    for (std::size_t i = 0; i < layout_controls.size(); ++i)
        values[i] = static_cast<std::int16_t>(scroll_bars_[i]->value());
    return values;
}

// The values beside the scroll bars, and the bar with them once the dialog is on show.
void BarSettingsDialog::show_values() {
    const LayoutValues shown = values();
    for (std::size_t i = 0; i < layout_controls.size(); ++i)
        value_labels_[i]->setText(QString::fromStdString(value_text(shown[i])));
    // The trial starts only after activation, so nothing reaches the bar while the constructor
    // loads values.
    if (chosen_colour_) trial_.try_choice(shown, *chosen_colour_);
}

void BarSettingsDialog::accept_settings() {
    // The trial takes the final values before accept closes the dialog.
    trial_.ok(values(), chosen_colour());
    accept();
}

void BarSettingsDialog::reject() {
    // Escape ends here too, since QDialog routes it through the virtual reject, so the bar goes
    // back to how it was either way.
    trial_.cancel();
    QDialog::reject();
}

void BarSettingsDialog::show_chosen_colour() {
    const QColor colour = qcolor_of(chosen_colour());
    // The text colour is chosen to be readable against the new background.
    const QColor text = qcolor_of(readable_text_colour(rgb_from(colour)));
    // Eight slots hold the four captions followed by the four value labels.
    std::array<QLabel*, 8> coloured{};
    std::copy(labels_.begin(), labels_.end(), coloured.begin());
    std::copy(value_labels_.begin(), value_labels_.end(), coloured.begin() + labels_.size());
    for (QLabel* label : coloured) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    // Repaints the dialog's own background, which paintEvent fills with the chosen colour.
    update();
}

void BarSettingsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills only the inside of the frame, which is then drawn over the edges.
    painter.fillRect(rect().adjusted(bar_frame_width, bar_frame_width, -bar_frame_width, -bar_frame_width),
                     qcolor_of(chosen_colour()));
    paint_dialog_frame(painter, rect());
}

void show_bar_settings_dialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent) {
    BarSettingsDialog dialog(state, bar, choose_colour, parent);
    // Placement is installed before exec shows the dialog; without a parent, Qt picks the place.
    if (parent != nullptr) open_beside(dialog, *parent, Beside::above_or_below);
    // exec blocks until OK or Cancel, and the dialog is destroyed on return.
    dialog.exec();
}

}  // namespace tavilune
