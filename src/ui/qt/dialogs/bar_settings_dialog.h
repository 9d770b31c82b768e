#pragma once

#include "core/bar/bar_painting.h"
#include "core/dialogs/bar_settings_form.h"
#include "core/dialogs/bar_settings_trial.h"
#include "core/model/colour.h"
#include "ui/qt/dialogs/colour_chooser.h"
#include "ui/qt/dialogs/dialog_window.h"

#include <array>
#include <optional>
#include <string>

class QLabel;
class QScrollBar;

namespace tavilune {

struct AppState;

// The bar-settings dialog: button size, spacing, borders and the bar's colour. Each scroll
// bar shows its value in pixels, and the bar shows the values on trial while the user
// chooses them; "OK" stores them in the layout, "Cancel" shows the bar as it was. Its
// controls carry their names as object names ("ok_button", "size_scroll", "size_label",
// "size_value", ...).
class BarSettingsDialog : public FixedDialog {
public:
    BarSettingsDialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent = nullptr);

    // The colour "OK" would give the bar, as signed decimal text.
    std::string chosen_color_text() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load(const BarLayout& layout);
    void activate();
    void button_size_changed(int value);
    void choose_colour();
    void accept_settings();
    void show_chosen_colour();
    LayoutValues values() const;
    void show_values();
    // Until the first showing nothing is chosen yet, and the bar's colour stands in.
    ColourValue chosen_colour() const;

    BarPainting& bar_;
    ColourChooser& choose_colour_;
    std::optional<ColourValue> chosen_colour_;  // set on activation, then by "Color"
    BarSettingsTrial trial_;
    std::array<QLabel*, 4> labels_{};
    std::array<QLabel*, 4> value_labels_{};
    std::array<QScrollBar*, 4> scroll_bars_{};  // size, spacing, vertical and horizontal border
};

// Opens BarSettingsDialog modally over `parent` and returns when it has closed.
void show_bar_settings_dialog(AppState& state, BarPainting& bar, ColourChooser& choose_colour, QWidget* parent);

}  // namespace tavilune
