/*
 * Runs the bar settings dialog against a real BarWindow, wired as the program wires it, and checks
 * the bar's size and pixels after OK, during the changes, and after Cancel. The fixture starts the
 * bar with default values, puts a solid icon in slot 1, and sets the customize seam to open
 * show_bar_settings_dialog with a chooser that always answers red. customize queues its action
 * with a zero-delay timer and then calls the seam; the action runs inside the dialog's modal loop
 * and has to end it with OK or Cancel.
 */
#include "core/model/app_state.h"
#include "core/model/colour.h"
#include "core/model/geometry.h"
#include "core/ports/icon_extractor.h"
#include "support/temporary_directory.h"
#include "ui/qt/bar/bar_window.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/system/qt_system_colours.h"

#include <algorithm>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavilune {
namespace {

// Always red.
class RedChooser final : public ColourChooser {
public:
    // Ignores the starting colour and never declines.
    std::optional<Rgb> choose_colour(Rgb) override { return Rgb{255, 0, 0}; }
};

using testing::TemporaryDirectory;

constexpr QRgb icon_argb = 0xFF20A040;

// An extractor that knows no icon source and gives an empty handle for every request.
class NoIcons final : public IconExtractor {
public:
    bool names_icon_source(const std::string&) override { return false; }
    IconHandle extract(const std::string&, int) override { return {}; }
};

// A 32 by 32 icon filled with one opaque colour, so any pixel of its square can be checked against
// icon_argb.
IconHandle solid_icon() {
    auto icon = std::make_shared<IconImage>();
    std::fill(icon->argb.begin(), icon->argb.end(), icon_argb);
    return icon;
}

// Gives a model colour the form that surface pixels have, for direct comparison.
QRgb rgb(ColourValue colour) { return qcolor_of(colour).rgb(); }

// The real bar, started on the defaults in an empty program directory, with BarSettingsDialog wired
// to its customize seam as the program wires it.
class BarSettingsDialogOnBarTest : public ::testing::Test {
protected:
    // The bar is built on the fixture's state and extractor, with a program path inside the
    // temporary directory. It is placed and painted, and slot 1's icon is then shown so the tests
    // can find it after a relayout.
    BarSettingsDialogOnBarTest() {
        bar = std::make_unique<BarWindow>(state, icons, directory.with_slash() + "tavilune");
        bar->seams().show_bar_settings_dialog = [this] {
            show_bar_settings_dialog(state, *bar, red_chooser, bar.get());
        };
        bar->place_and_paint(BarPosition{});
        state.slot_table[1].icon_handle = solid_icon();
        bar->show_icons();
    }
    // Destroys the window while the state, the extractor and the directory it was built on still
    // exist.
    ~BarSettingsDialogOnBarTest() override {
        bar.reset();
    }

    RedChooser red_chooser;

    // Opens the dialog through the bar's seam; `act` runs on it once it is up.
    void customize(const std::function<void(QWidget& dialog)>& act) {
        // The zero-delay timer first fires once the modal dialog's event loop is running, so
        // activeModalWidget is the dialog. A failed ASSERT ends only this lambda.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        // Blocks until the action has closed the dialog, which keeps the action reference captured
        // above alive for the whole time it is used.
        bar->seams().show_bar_settings_dialog();
    }

    static void set(QWidget& dialog, const char* scroll_bar, int value) {
        dialog.findChild<QScrollBar*>(QString::fromLatin1(scroll_bar))->setValue(value);
    }
    static void click(QWidget& dialog, const char* button) {
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    TemporaryDirectory directory;
    AppState state;
    NoIcons icons;
    std::unique_ptr<BarWindow> bar;
};

// OK with new values and red must resize the window, repaint every button at its new place, and
// store the colour as decimal text.
TEST_F(BarSettingsDialogOnBarTest, OkWithANewLayoutResizesTheBarAndRepaintsItsButtons) {
    customize([this](QWidget& dialog) {
        set(dialog, "size_scroll", 41);
        set(dialog, "spacing_scroll", 10);
        set(dialog, "vertical_border_scroll", 20);
        set(dialog, "horizontal_border_scroll", 5);
        click(dialog, "colour_button");
        click(dialog, "ok_button");
    });

    const BarLayout& layout = state.layout;
    ASSERT_EQ(layout.button_size, 41);
    const TwipSize outer = bar_window_size(layout);
    // The window size is the layout's size in twips divided by twips_per_pixel, and the surface is
    // the client size in pixels.
    EXPECT_EQ(bar->size(), QSize(outer.width / twips_per_pixel, outer.height / twips_per_pixel));
    const PixelSize client = bar_client_size(layout);
    ASSERT_EQ(bar->surface().size(), QSize(client.width, client.height));

    const QImage& surface = bar->surface();
    const int top = layout.horizontal_border;
    // Checks the first column, a middle one and the last one, so that both the left border and the
    // spacing are covered.
    for (int column : {0, 1, 9}) {
        SCOPED_TRACE(column);
        const int left = button_left(layout, column);
        EXPECT_EQ(surface.pixel(left, top), rgb(highlight_3d));
        EXPECT_EQ(surface.pixel(left + layout.button_size, top + layout.button_size), rgb(black));
        // The pixel just left of each button is border or spacing, which shows red.
        EXPECT_EQ(surface.pixel(left - 1, top), rgb(red));
    }
    EXPECT_EQ(surface.pixel(0, 0), rgb(red));
    const PixelPoint icon = icon_origin(layout, 1);
    EXPECT_EQ(surface.pixel(icon.x, icon.y), icon_argb);
    EXPECT_EQ(surface.pixel(icon.x - 1, icon.y), rgb(button_face));
    EXPECT_EQ(layout.bar_color_text, "255");
}

// The checks run inside the action, so they see the bar while the dialog is still open.
TEST_F(BarSettingsDialogOnBarTest, TheBarShowsTheValuesWhileTheyAreChosen) {
    customize([this](QWidget& dialog) {
        set(dialog, "size_scroll", 35);
        set(dialog, "horizontal_border_scroll", 0);
        // Size 35 with a horizontal border of 0, with the other values at their defaults.
        EXPECT_EQ(bar->size(), QSize(bar_window_pixel_size(BarLayout{35, 6, 12, 0}).width,
                                     bar_window_pixel_size(BarLayout{35, 6, 12, 0}).height));
        EXPECT_EQ(bar->surface().pixel(button_left(BarLayout{35, 6, 12, 0}, 9), 0), rgb(highlight_3d))
            << "the last button at its new place, at the top";
        click(dialog, "colour_button");
        // (0, 30) lies in the vertical border, so it shows the new background at once.
        EXPECT_EQ(bar->surface().pixel(0, 30), rgb(red));
        EXPECT_EQ(state.layout.button_size, 53) << "nothing stored before OK";
        click(dialog, "cancel_button");
    });
}

// Snapshots the surface before the dialog opens so that Cancel can be checked against every pixel.
TEST_F(BarSettingsDialogOnBarTest, CancelLeavesTheBarAsItWas) {
    const QImage before = bar->surface().copy();
    const QSize size_before = bar->size();
    customize([](QWidget& dialog) {
        set(dialog, "size_scroll", 35);
        click(dialog, "colour_button");
        click(dialog, "cancel_button");
    });

    EXPECT_EQ(bar->size(), size_before);
    EXPECT_EQ(bar->surface(), before);
    EXPECT_EQ(bar->background_colour(), button_face);
    EXPECT_EQ(state.layout.button_size, 53);
}

}  // namespace
}  // namespace tavilune
