/*
 * Sets up the shared fixture for the bar window tests. The fixture owns a temporary directory, an
 * application state, an extractor that gives each named file one solid icon, and the bar built on
 * them. start() must run before any helper that touches the bar: it creates the bar, replaces each
 * seam with a lambda that appends a readable word to actions, and places the bar at the default
 * position. For the fixture's lifetime it installs a palette of distinct shading colours, and it
 * restores the saved palette once the bar is gone. The pointer helpers send synthetic mouse events
 * straight to a widget.
 */
#pragma once

#include "core/model/app_state.h"
#include "core/model/colour.h"
#include "core/ports/icon_extractor.h"
#include "support/temporary_directory.h"
#include "ui/qt/bar/bar_window.h"
#include "ui/qt/system/qt_system_colours.h"

#include <algorithm>
#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavilune::testing {

// The colour solid_icon uses unless it is given another; tests compare drawn pixels against it.
inline constexpr std::uint32_t fake_icon_argb = 0xFF20A040;

inline IconHandle solid_icon(std::uint32_t argb = fake_icon_argb) {
    auto icon = std::make_shared<IconImage>();
    // Fills the whole default-constructed image with the one colour, so any pixel inside the
    // icon's square reads that value.
    std::fill(icon->argb.begin(), icon->argb.end(), argb);
    return icon;
}

// Every named file has one solid icon; the empty name has none.
class SolidIconExtractor final : public IconExtractor {
public:
    // Any non-empty name counts as having an icon source, and the empty name never does.
    bool names_icon_source(const std::string& file) override { return !file.empty(); }
    // The size argument is ignored; each call for a named file returns a new solid icon.
    IconHandle extract(const std::string& file, int) override { return file.empty() ? IconHandle{} : solid_icon(); }
};

// A palette whose shading colours all differ, so that every ring shows which one it got.
inline QPalette distinct_palette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC1));
    palette.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFE));
    palette.setColor(QPalette::Midlight, QColor(0xE0, 0xE0, 0xE2));
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x83));
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x44));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    return palette;
}

// Converts a model colour through qcolor_of so that it compares directly with a pixel read from an
// image.
inline QRgb rgb(ColourValue colour) { return qcolor_of(colour).rgb(); }

// The life events the bar itself reports.
inline std::string life_event_name(LifeEvent event) {
    // Only the three events the bar raises get their own names; the other three share one text, so
    // an unexpected one still shows up in actions and fails the comparison.
    switch (event) {
    case LifeEvent::exit_hint_save: return "end saving";
    case LifeEvent::exit_hint_discard: return "end without saving";
    case LifeEvent::window_closed: return "close";
    case LifeEvent::termination_signal:
    case LifeEvent::session_end:
    case LifeEvent::session_checkpoint: break;
    }
    return "not the bar's own";
}

// A bar at the default place, on the state the test prepared, with every seam recorded.
class BarWindowTest : public ::testing::Test {
protected:
    BarWindowTest() {
        // Saves the current palette before replacing it, so that the destructor can put it back.
        saved_palette = QApplication::palette();
        QApplication::setPalette(distinct_palette());
    }
    ~BarWindowTest() override {
        // The bar is destroyed first, while the distinct palette is still installed, and only then
        // is the saved palette restored.
        bar.reset();
        QApplication::setPalette(saved_palette);
    }

    BarWindow& start() {
        bar = std::make_unique<BarWindow>(state, icons, directory.with_slash() + "tavilune");
        BarSeams& seams = bar->seams();
        // Each seam records a word in actions instead of acting, so a test can compare the exact
        // sequence of what the bar asked for.
        seams.launch_slot = [this](int slot) { actions.push_back("launch " + std::to_string(slot)); };
        seams.show_properties_dialog = [this](int slot) { actions.push_back("properties " + std::to_string(slot)); };
        seams.show_bar_settings_dialog = [this] { actions.push_back("bar settings"); };
        seams.confirm_exit_without_save = [this] {
            actions.push_back("confirm");
            // Returns whatever the test set in confirm_answer before clicking; the default is
            // false.
            return confirm_answer;
        };
        seams.life_event = [this](LifeEvent event) { actions.push_back(life_event_name(event)); };
        seams.beep = [this] { actions.push_back("beep"); };
        // Placed at a default-constructed position; the constructor's last argument is a path
        // inside the temporary directory.
        bar->place_and_paint(BarPosition{});
        return *bar;
    }

    std::filesystem::path settings_path() const { return directory.path() / "Tavilune.ini"; }
    std::filesystem::path backup_path() const { return directory.path() / "Tavilune.bak"; }

    static void send(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button,
                     Qt::MouseButtons buttons) {
        // The global position is derived from where the widget is now, so after the bar moves, the
        // same local point maps to a different global one.
        QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void press(QWidget* widget, Qt::MouseButton button, QPointF at) {
        send(widget, QEvent::MouseButtonPress, at, button, button);
    }
    void move(QWidget* widget, Qt::MouseButtons held, QPointF at) {
        // A move carries no triggering button, only the buttons held during it.
        send(widget, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void release(QWidget* widget, Qt::MouseButton button, QPointF at) {
        // A release carries the released button and reports no buttons still held.
        send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // A click as the window system reports it: press, a move to the same place, release.
    void click(QWidget* widget, Qt::MouseButton button, QPointF at) {
        press(widget, button, at);
        move(widget, button, at);
        release(widget, button, at);
    }
    QWidget* client() { return bar->client_area(); }
    QRgb pixel(int x, int y) const { return bar->surface().pixel(x, y); }

    TemporaryDirectory directory;
    AppState state;
    SolidIconExtractor icons;
    std::unique_ptr<BarWindow> bar;
    std::vector<std::string> actions;
    bool confirm_answer = false;
    QPalette saved_palette;
};

}  // namespace tavilune::testing
