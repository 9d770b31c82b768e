/*
 * Checks where the Qt dialogs open relative to the bar and to each other. They open above the bar
 * and centred on it when there is room, and below it when not. They stay wholly on the available
 * screen even when the bar does not. The icon picker opens to the right of the properties dialog,
 * or else to its left, and a message box is placed by the size it has once shown. Each test
 * registers a handler with answer_next_modal before opening a dialog; the handler records the
 * dialog's frame geometry and clicks its cancel_button so the modal call returns.
 */
#include "core/model/app_state.h"
#include "fakes.h"
#include "next_modal.h"
#include "support/recording_bar.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/properties_dialog.h"
#include "ui/qt/system/qt_desktop_notices.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace tavilune {
namespace {

using testing::answer_next_modal;
using testing::FakeIconExtractor;
using testing::RecordingBar;

// Stands in for the bar: a frameless window of the bar's default size.
class DialogPlacementTest : public ::testing::Test {
protected:
    // Available geometry leaves out the areas the desktop reserves, so "inside the screen" means
    // where a window may actually be put.
    DialogPlacementTest() : screen(QGuiApplication::primaryScreen()->availableGeometry()) {
        bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar.resize(624, 96);
    }

    void put_bar_at(int left, int top) {
        bar.move(left, top);
        bar.show();
    }

    // Where the next modal dialog shows, before `close` closes it.
    QRect shown_at_next_modal(std::function<void(QWidget&)> close) {
        QRect shown;
        answer_next_modal([&shown, close](QWidget& dialog) {
            shown = dialog.frameGeometry();
            close(dialog);
        });
        return shown;
    }

    void expect_inside_the_screen(const QRect& dialog) const {
        EXPECT_TRUE(screen.contains(dialog)) << "(" << dialog.x() << ", " << dialog.y() << ") " << dialog.width()
                                             << " x " << dialog.height();
    }

    QRect screen;
    QWidget bar;
    AppState state;
    FakeIconExtractor icons;
    RecordingBar painting;
};

// Buttons are looked up by object name, so the dialogs must name them, as with cancel_button.
void click(QWidget& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

TEST_F(DialogPlacementTest, ThePropertiesDialogOpensCentredAboveTheBarWhenThereIsRoom) {
    // QRect::bottom is top + height - 1, so a top of bottom + 1 - 96 puts the bar's last row on
    // the screen's last row: on a screen with rows 0 to 767, the bar spans rows 672 to 767.
    put_bar_at(100, screen.bottom() + 1 - 96);
    QRect dialog;
    answer_next_modal([&](QWidget& shown) {
        dialog = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    show_properties_dialog(state.slot_table, 0, icons, "/opt/tavilune/tavilune", &bar);

    // The dialog's last row plus one plus dialog_gap must land on the bar's first row, leaving
    // exactly dialog_gap pixels between them.
    EXPECT_EQ(dialog.bottom() + 1 + dialog_gap, bar.y());
    EXPECT_EQ(dialog.center().x(), bar.geometry().center().x());
    expect_inside_the_screen(dialog);
}

TEST_F(DialogPlacementTest, WithoutRoomAboveTheBarTheDialogOpensBelowIt) {
    put_bar_at(0, screen.top());
    QRect dialog;
    answer_next_modal([&](QWidget& shown) {
        dialog = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    show_properties_dialog(state.slot_table, 0, icons, "/opt/tavilune/tavilune", &bar);

    EXPECT_EQ(dialog.top(), bar.geometry().bottom() + 1 + dialog_gap);
    expect_inside_the_screen(dialog);
}

TEST_F(DialogPlacementTest, ABarPartlyOffTheScreenStillGetsItsDialogWhollyOnIt) {
    // The 624-wide bar starts 200 pixels from the right edge and 40 above the bottom, so most of
    // it hangs off the screen: its rows run from bottom - 40 to bottom + 55.
    put_bar_at(screen.right() - 200, screen.bottom() - 40);
    QRect dialog;
    answer_next_modal([&](QWidget& shown) {
        dialog = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    show_properties_dialog(state.slot_table, 0, icons, "/opt/tavilune/tavilune", &bar);
    expect_inside_the_screen(dialog);
    // Even with so little of the bar showing, the dialog still goes above it rather than over it.
    EXPECT_LE(dialog.bottom(), bar.y());
}

TEST_F(DialogPlacementTest, TheIconPickerOpensBesideThePropertiesDialog) {
    put_bar_at(0, screen.bottom() + 1 - 96);
    QWidget properties;
    properties.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Narrower than the real one, so that the offscreen screen has room on either side.
    properties.setGeometry(20, 100, 300, 295);
    properties.show();
    QRect picker;
    answer_next_modal([&](QWidget& shown) {
        picker = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    // Cancelling the picker gives no icon.
    EXPECT_FALSE(pick_icon(icons, &properties));

    EXPECT_EQ(picker.left(), properties.frameGeometry().right() + 1 + dialog_gap) << "to its right";
    expect_inside_the_screen(picker);

    // Flush with the screen's right edge, which leaves no room for the picker on that side.
    properties.move(screen.right() + 1 - 300, 100);
    answer_next_modal([&](QWidget& shown) {
        picker = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    pick_icon(icons, &properties);
    EXPECT_EQ(picker.right() + 1 + dialog_gap, properties.x()) << "no room to its right: to its left";
    expect_inside_the_screen(picker);
}

TEST_F(DialogPlacementTest, TheBarSettingsDialogOpensAboveTheBar) {
    put_bar_at(150, screen.bottom() + 1 - 96);
    QRect dialog;
    answer_next_modal([&](QWidget& shown) {
        dialog = shown.frameGeometry();
        click(shown, "cancel_button");
    });
    // Never picks a colour; only the dialog's placement matters here.
    class NoColour final : public ColourChooser {
    public:
        std::optional<Rgb> choose_colour(Rgb) override { return std::nullopt; }
    } no_colour;
    show_bar_settings_dialog(state, painting, no_colour, &bar);
    EXPECT_EQ(dialog.bottom() + 1 + dialog_gap, bar.y());
    expect_inside_the_screen(dialog);
}

TEST_F(DialogPlacementTest, AMessageIsPlacedByTheSizeItTakesWhenShown) {
    put_bar_at(100, screen.bottom() + 1 - 96);
    QtDesktopNotices notices;
    notices.open_messages_beside(bar);
    QPointer<QMessageBox> box = show_cannot_start_message("/opt/tool", "No such file or directory", &bar);
    ASSERT_TRUE(box);
    // Waiting until the box is exposed matters because the message is placed by the size it takes
    // when shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QRect message = box->frameGeometry();
    EXPECT_EQ(message.bottom() + 1 + dialog_gap, bar.y());
    EXPECT_EQ(message.center().x(), bar.geometry().center().x());
    box->close();
}

TEST_F(DialogPlacementTest, TheUserMayMoveTheDialogOnceItIsShown) {
    put_bar_at(100, screen.bottom() + 1 - 96);
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    open_beside(dialog, bar, Beside::above_or_below);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.move(10, 10);
    // A zero wait lets queued events run, so any placement applied after showing would already
    // have moved the dialog back.
    QTest::qWait(0);
    EXPECT_EQ(dialog.pos(), QPoint(10, 10));
}

}  // namespace
}  // namespace tavilune
