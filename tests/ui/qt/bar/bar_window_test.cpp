/*
 * Checks the bar window through its accessors and synthetic events: placement and painting,
 * presses on buttons and margins, the hint label's tooltips and hot zones, and dragging by the
 * handle. Pointer, hint label and drag tests call start() in SetUp. Placing tests call it
 * themselves, some after changing the state. Results are read from the painted surface's pixels,
 * the window state, the hint label and the words the seams recorded.
 */
#include "bar_window_fixture.h"
#include "core/model/geometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::BarWindowTest;
using testing::rgb;

// The default layout: buttons at x 12 + 60 c, y 18 ... 70; client area 618 x 90.
constexpr double button_y = 40;
// A point 20 pixels inside column c's left edge, at mid-button height; for example, over(3) is
// (212, 40).
QPointF over(int column) { return QPointF(12 + 60 * column + 20, button_y); }
// Left of the first button, which starts at x 12; a click here switches rows.
const QPointF left_margin(5, button_y);
// Between column 0, whose bottom-right frame pixel is at x 65, and column 1, which starts at x 72.
const QPointF gap(68, button_y);
// Below the buttons, which end at y 70; hovering here shows the exit hint.
const QPointF exit_zone(40, 80);
// Also below the buttons; hovering here shows the customize hint.
const QPointF customize_zone(250, 80);

class PlacingTest : public BarWindowTest {
protected:
    void expect_default_bar() {
        // The outer window is the 618 x 90 client area plus three pixels of frame on each side, so
        // the client area sits at (3, 3).
        EXPECT_EQ(bar->size(), QSize(624, 96));
        EXPECT_EQ(bar->client_area()->geometry(), QRect(3, 3, 618, 90));
        EXPECT_EQ(bar->pos(), QPoint(9, 160));
        EXPECT_EQ(bar->background_colour(), button_face);
        EXPECT_EQ(pixel(0, 0), rgb(button_face));
        // (12, 18) is column 0's top-left corner, drawn with the raised highlight, and (65, 71) is
        // its bottom-right corner, in black.
        EXPECT_EQ(pixel(12, 18), rgb(highlight_3d));
        EXPECT_EQ(pixel(65, 71), rgb(black));
    }
};

TEST_F(PlacingTest, TheDefaultBarIsPlacedAndPainted) {
    start();
    expect_default_bar();
    const BarWindowState& window = bar->window_state();
    EXPECT_EQ(window.pressed_column, column_none);
    EXPECT_EQ(window.hover_column, column_none);
    EXPECT_EQ(window.row_offset, 0);
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));
    EXPECT_EQ(bar->client_area()->cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(PlacingTest, LayoutAndColourShapeAndPaintTheBarAtItsPosition) {
    state.slot_table[0].command = "/usr/bin/editor";
    state.layout.button_size = 41;
    state.layout.button_spacing = 2;
    state.layout.bar_color_text = "&H00FF0000";
    start();
    // The position is in twips, divided by 15 for pixels: 450 / 15 = 30 and 600 / 15 = 40.
    ASSERT_TRUE(bar->place_and_paint(BarPosition{450, 600}));
    const TwipSize outer = bar_window_size(state.layout);
    EXPECT_EQ(bar->size(), QSize(outer.width / 15, outer.height / 15));
    EXPECT_EQ(bar->pos(), QPoint(30, 40));
    EXPECT_EQ(pixel(0, 0), qRgb(0, 0, 255));
    // Slot 0's icon, from the extractor, centred in its 42 pixels: inset 5.
    EXPECT_EQ(pixel(12 + 5, 18 + 5), testing::fake_icon_argb | 0xFF000000u);
    // A pixel past slot 0's icon square shows the face colour, so the icon is not stretched over
    // the button.
    EXPECT_EQ(pixel(12 + 5 + 42 + 1, 18 + 5), rgb(button_face));
}

TEST_F(PlacingTest, AValueTheWindowCannotTakeIsRefused) {
    start();
    const struct {
        const char* what;
        BarLayout layout;
        BarPosition position;
    } cases[] = {
        {"a position beyond X11's coordinates", {}, {15.0f * 40000, 0}},
        {"a position that is no number", {}, {std::nanf(""), 0}},
    };
    for (const auto& c : cases) {
        // The layout is reset each time, so only the position decides the refusal.
        state.layout = c.layout;
        // 15 x 40000 twips is 40000 pixels; a NaN coordinate converts to no pixel at all.
        EXPECT_FALSE(bar->place_and_paint(c.position)) << c.what;
    }
}

// The colour text is kept to be written back; the bar shows the default colour meanwhile.
TEST_F(PlacingTest, AColourTextThatNamesNoColourPaintsTheDefaultColour) {
    start();
    state.layout.bar_color_text = "garbage";
    EXPECT_TRUE(bar->place_and_paint({}));
    EXPECT_EQ(bar->background_colour(), button_face);
    EXPECT_EQ(state.layout.bar_color_text, "garbage");
}

TEST_F(PlacingTest, TheBarIsAFramelessToolWindowWithTheProgramsIcon) {
    start();
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(bar->windowIcon().isNull());
    // The drag handle carries its own bitmap cursor rather than a standard shape.
    EXPECT_EQ(bar->drag_handle()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(PlacingTest, FrameIsTheClassicRaisedDialogFrame) {
    start();
    const QImage shown = bar->grab().toImage();
    // The outermost ring is light, the next is highlight and the face starts at (2, 2); the
    // bottom-right corner (623, 95) of the 624 x 96 window is dark shadow, with the button shadow
    // one ring in.
    EXPECT_EQ(shown.pixel(0, 0), rgb(light_3d));
    EXPECT_EQ(shown.pixel(1, 1), rgb(highlight_3d));
    EXPECT_EQ(shown.pixel(2, 2), rgb(button_face));
    EXPECT_EQ(shown.pixel(623, 95), rgb(dark_shadow_3d));
    EXPECT_EQ(shown.pixel(622, 94), rgb(button_shadow));
    // The client area's offset of 3 plus column 0's corner (12, 18) reaches the same highlight
    // pixel the surface holds.
    EXPECT_EQ(shown.pixel(3 + 12, 3 + 18), rgb(highlight_3d));
}

class PointerTest : public BarWindowTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(PointerTest, LeftClickOnAButtonLaunchesItsSlotAndLeavesItRaised) {
    press(client(), Qt::LeftButton, over(3));
    // A press sinks column 3 (left edge 12 + 60 x 3 = 192): its top-left turns dark shadow and its
    // right edge at 245 turns highlight, and nothing launches until the release.
    EXPECT_EQ(pixel(192, 18), rgb(dark_shadow_3d));
    EXPECT_EQ(pixel(245, 40), rgb(highlight_3d));
    EXPECT_THAT(actions, IsEmpty());

    release(client(), Qt::LeftButton, over(3));
    EXPECT_THAT(actions, ElementsAre("launch 3"));
    EXPECT_EQ(pixel(192, 18), rgb(highlight_3d));
    EXPECT_EQ(pixel(245, 40), rgb(dark_shadow_3d));
}

TEST_F(PointerTest, RightReleaseOverAButtonOpensItsPropertiesWithTheLabelHidden) {
    state.slot_table[2].name = "Mail";
    // Hovering with no button held shows the slot's name as a tooltip.
    move(client(), Qt::NoButton, over(2));
    ASSERT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
    click(client(), Qt::RightButton, over(2));
    EXPECT_THAT(actions, ElementsAre("properties 2"));
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));
    // Once the dialog has closed, the same button shows its tooltip again.
    move(client(), Qt::NoButton, over(2));
    EXPECT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
    EXPECT_EQ(bar->hint_label()->text(), "Mail");
}

TEST_F(PointerTest, PointerLeavingTheWindowHidesTheTooltipAndBackOverTheButtonShowsIt) {
    state.slot_table[2].name = "Mail";
    move(client(), Qt::NoButton, over(2));
    ASSERT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
    QEvent leave(QEvent::Leave);
    // The leave event goes to the bar itself, not to its client area.
    QApplication::sendEvent(bar.get(), &leave);
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));
    move(client(), Qt::NoButton, over(2));
    EXPECT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
}

TEST_F(PointerTest, PressOnColumnThreeMovedToFiveAndBack) {
    state.slot_table[5].name = "Five";
    press(client(), Qt::LeftButton, over(3));
    // Dragging the press over column 5 raises column 3 and shows column 5's tooltip; coming back
    // sinks column 3 again, and only the pressed column launches.
    move(client(), Qt::LeftButton, over(5));
    EXPECT_EQ(pixel(192, 18), rgb(highlight_3d));
    EXPECT_EQ(bar->hint_label()->text(), "Five");
    EXPECT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));

    move(client(), Qt::LeftButton, over(3));
    EXPECT_EQ(pixel(192, 18), rgb(dark_shadow_3d));
    release(client(), Qt::LeftButton, over(3));
    EXPECT_THAT(actions, ElementsAre("launch 3"));
}

TEST_F(PointerTest, PressInAGapReleasedOverAButtonDoesNothing) {
    // A press in a gap presses no column, so the later release over column 1 neither launches nor
    // switches the row.
    press(client(), Qt::LeftButton, gap);
    move(client(), Qt::LeftButton, over(1));
    release(client(), Qt::LeftButton, over(1));
    EXPECT_THAT(actions, IsEmpty());
    EXPECT_EQ(bar->window_state().row_offset, 0);
    EXPECT_EQ(bar->window_state().pressed_column, column_none);
}

TEST_F(PointerTest, RowSwitchesShowTheNewRowsIconsAndItsNumber) {
    state.slot_table[10].icon_handle = testing::solid_icon();
    state.slot_table[0].icon_handle = testing::solid_icon(0xFFFF0000);
    bar->show_icons();
    // A left click in the margin advances the row; slot 10 is row offset 10 plus column 0, so its
    // icon replaces slot 0's.
    click(client(), Qt::LeftButton, left_margin);
    EXPECT_EQ(bar->window_state().row_offset, 10);
    EXPECT_EQ(pixel(23, 29), testing::fake_icon_argb | 0xFF000000u);
    QLabel* label = bar->hint_label();
    EXPECT_EQ(label->text(), "Row No. 2");
    EXPECT_TRUE(label->isVisibleTo(bar.get()));
    const float left = row_label_position(state.layout, static_cast<float>(label->width()), 618).left;
    // The row label sits at the left computed by row_label_position for the 618-pixel client area,
    // rounded half up, on the top edge.
    EXPECT_EQ(label->pos(), QPoint(static_cast<int>(std::floor(left + 0.5f)), 0));

    // Two right clicks in a gap step back two rows, from row 2 through row 1 around to row 10,
    // where column 0 has no icon.
    click(client(), Qt::RightButton, gap);
    click(client(), Qt::RightButton, gap);
    EXPECT_EQ(label->text(), "Row No. 10");
    EXPECT_EQ(pixel(23, 29), rgb(button_face));
    // A middle click returns to the first row.
    click(client(), Qt::MiddleButton, QPointF(300, 5));
    EXPECT_EQ(label->text(), "Row No. 1");
    EXPECT_EQ(pixel(23, 29), 0xFFFF0000u);
}

TEST_F(PointerTest, ReleaseOutsideTheWindowSwitchesNoRow) {
    press(client(), Qt::LeftButton, left_margin);
    // A release at (-40, -40) lies outside the client area, so the margin press is dropped.
    move(client(), Qt::LeftButton, QPointF(-40, -40));
    release(client(), Qt::LeftButton, QPointF(-40, -40));
    EXPECT_EQ(bar->window_state().row_offset, 0);
    EXPECT_EQ(bar->window_state().pressed_column, column_none);
}

TEST_F(PointerTest, TooltipIsCentredAboveItsButton) {
    state.slot_table[4].name = "Terminal";
    move(client(), Qt::NoButton, over(4));
    QLabel* label = bar->hint_label();
    EXPECT_TRUE(label->isVisibleTo(bar.get()));
    EXPECT_EQ(label->text(), "Terminal");
    // 252 is column 4's left edge (12 + 60 x 4) and 27 is half of the 54-pixel button (192 to
    // 245), so the label's centre is 279, rounded half up.
    const float left = 252 + 27 - static_cast<float>(label->width()) / 2;
    EXPECT_EQ(label->pos(), QPoint(static_cast<int>(std::floor(left + 0.5f)), 0));
    EXPECT_EQ(client()->cursor().shape(), Qt::ArrowCursor);
}

// A name of any length shows only as much as the bar can hold, elided at its end; the slot
// keeps the whole name.
TEST_F(PointerTest, ALongNameIsElidedToTheBarsWidth) {
    // A name of over ten million characters.
    const std::string long_name = "Long name " + std::string(10u * 1024 * 1024, 'n');
    state.slot_table[4].name = long_name;
    move(client(), Qt::NoButton, over(4));
    QLabel* label = bar->hint_label();
    EXPECT_TRUE(label->isVisibleTo(bar.get()));
    EXPECT_TRUE(label->text().startsWith("Long name n"));
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LE(label->width(), client()->width());
    EXPECT_EQ(state.slot_table[4].name, long_name);
}

TEST_F(PointerTest, PointerShapesFollowThePress) {
    // Hovering a gap shows the arrow; a press in a gap shows the vertical resize cursor, which
    // stays until the next move with no button held.
    move(client(), Qt::NoButton, gap);
    EXPECT_EQ(client()->cursor().shape(), Qt::ArrowCursor);
    press(client(), Qt::LeftButton, gap);
    EXPECT_EQ(client()->cursor().shape(), Qt::SizeVerCursor);
    move(client(), Qt::LeftButton, over(0));
    release(client(), Qt::LeftButton, over(0));
    EXPECT_EQ(client()->cursor().shape(), Qt::SizeVerCursor);
    move(client(), Qt::NoButton, over(0));
    EXPECT_EQ(client()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PointerTest, HotZonesShowTheirHintsOnlyWithNoButtonHeld) {
    QLabel* label = bar->hint_label();
    move(client(), Qt::NoButton, exit_zone);
    EXPECT_EQ(label->text(), "Click here to exit.");
    // The exit hint appears at (1, 73) and the customize hint at (200, 73), both just below the
    // buttons.
    EXPECT_EQ(label->pos(), QPoint(1, 73));
    EXPECT_TRUE(label->isVisibleTo(bar.get()));

    move(client(), Qt::NoButton, customize_zone);
    EXPECT_EQ(label->text(), "Click here to customize.");
    EXPECT_EQ(label->pos(), QPoint(200, 73));

    // The same zone with the left button held shows no hint.
    move(client(), Qt::LeftButton, exit_zone);
    EXPECT_FALSE(label->isVisibleTo(bar.get()));
}

TEST_F(PointerTest, ADoubleClickActsOnce) {
    click(client(), Qt::LeftButton, over(1));
    // The double-click event stands in for a second press; neither it nor its release launches a
    // second time.
    send(client(), QEvent::MouseButtonDblClick, over(1), Qt::LeftButton, Qt::LeftButton);
    release(client(), Qt::LeftButton, over(1));
    EXPECT_THAT(actions, ElementsAre("launch 1"));
}

// The window system may never hand the bar a press's release: a modal window blocks the bar,
// or another window takes the activation, or the release goes elsewhere and only moves with
// no button held come back. The press then ends with its button raised, launching nothing,
// and the next key, screen reader's Press and click act.
TEST_F(PointerTest, APressWhoseReleaseNeverComesEndsAndLeavesTheBarReady) {
    const struct {
        const char* name;
        QEvent::Type ending;
    } cases[] = {
        {"a move with no button held", QEvent::MouseMove},
        {"a modal window blocks the bar", QEvent::WindowBlocked},
        {"another window takes the activation", QEvent::WindowDeactivate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions.clear();
        press(client(), Qt::LeftButton, over(3));
        ASSERT_EQ(pixel(192, 18), rgb(dark_shadow_3d));
        if (c.ending == QEvent::MouseMove) {
            move(client(), Qt::NoButton, over(3));
        } else {
            QEvent ending(c.ending);
            QApplication::sendEvent(bar.get(), &ending);
        }
        EXPECT_EQ(pixel(192, 18), rgb(highlight_3d));
        EXPECT_EQ(bar->window_state().pressed_column, column_none);

        // The digit key 5 launches slot 4, and the assistive press on 6 launches slot 6; after
        // these, an ordinary click still launches.
        QKeyEvent digit_5(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
        QApplication::sendEvent(bar.get(), &digit_5);
        bar->act_for_assistive_technology(6, AccessibleAction::press);
        // Delivers anything the two calls above posted before the click, so the recorded order
        // stays fixed.
        QCoreApplication::processEvents();
        click(client(), Qt::LeftButton, over(3));
        EXPECT_THAT(actions, ElementsAre("launch 4", "launch 6", "launch 3"));
    }
}

class HintLabelTest : public BarWindowTest {
protected:
    void SetUp() override { start(); }

    QLabel* show_hint(QPointF zone) {
        move(client(), Qt::NoButton, zone);
        return bar->hint_label();
    }
    void click_label_after(QPointF zone, Qt::MouseButton button) {
        // (3, 3) lies inside the label whatever its caption.
        click(show_hint(zone), button, QPointF(3, 3));
    }
};

TEST_F(HintLabelTest, PressGivesThePressedLookAndABeepReleaseTheNormalLook) {
    QLabel* label = show_hint(exit_zone);
    // Any button press on a hint beeps at once and switches to the pressed look, black text on the
    // tooltip background; the release restores the normal red on the button face and hides the
    // label.
    press(label, Qt::MiddleButton, QPointF(3, 3));
    EXPECT_THAT(actions, ElementsAre("beep"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label->palette().color(QPalette::Window).rgb(), rgb(tooltip_background));

    release(label, Qt::MiddleButton, QPointF(3, 3));
    EXPECT_THAT(actions, ElementsAre("beep"));
    EXPECT_FALSE(label->isVisibleTo(bar.get()));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label->palette().color(QPalette::Window).rgb(), rgb(button_face));
}

TEST_F(HintLabelTest, LeftClickOnTheExitHintAsksToSaveAndEnd) {
    click_label_after(exit_zone, Qt::LeftButton);
    EXPECT_THAT(actions, ElementsAre("beep", "end saving"));
}

TEST_F(HintLabelTest, RightClickOnTheExitHintAsksAndOnCancelKeepsTheBar) {
    click_label_after(exit_zone, Qt::RightButton);
    EXPECT_THAT(actions, ElementsAre("beep", "confirm"));
    // Cancelling writes no settings file and leaves the hint hidden.
    EXPECT_FALSE(std::filesystem::exists(settings_path()));
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));
}

TEST_F(HintLabelTest, RightClickOnTheExitHintWithOkAsksToEndWithoutSaving) {
    confirm_answer = true;
    click_label_after(exit_zone, Qt::RightButton);
    EXPECT_THAT(actions, ElementsAre("beep", "confirm", "end without saving"));
}

TEST_F(HintLabelTest, TheWindowManagersCloseAsksTheProgramAndLeavesTheBarShown) {
    bar->show();
    // close() returns false: the close is refused and only reported through the life event seam.
    EXPECT_FALSE(bar->close());
    EXPECT_THAT(actions, ElementsAre("close"));
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(HintLabelTest, AnyClickOnTheCustomizeHintOpensTheBarSettings) {
    // Left, right and middle buttons all lead to the same bar settings action.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        actions.clear();
        click_label_after(customize_zone, button);
        EXPECT_THAT(actions, ElementsAre("beep", "bar settings"));
    }
}

TEST_F(HintLabelTest, ReleaseOffTheLabelBacksOut) {
    QLabel* label = show_hint(exit_zone);
    press(label, Qt::LeftButton, QPointF(3, 3));
    // A release off the label completes no action beyond the press's beep, and the label still
    // hides.
    move(label, Qt::LeftButton, QPointF(-30, -30));
    release(label, Qt::LeftButton, QPointF(-30, -30));
    EXPECT_THAT(actions, ElementsAre("beep"));
    EXPECT_FALSE(label->isVisibleTo(bar.get()));
}

TEST_F(HintLabelTest, APressOnTheLabelKeepsItsReleaseWhereverTheWindowSystemSendsIt) {
    QLabel* label = show_hint(exit_zone);
    press(label, Qt::LeftButton, QPointF(3, 3));
    // The label's (3, 3) is the client area's (4, 76).
    release(client(), Qt::LeftButton, QPointF(4, 76));
    // The exit hint sits at (1, 73), so (1 + 3, 73 + 3) is the same point; the release still
    // completes the label press.
    EXPECT_THAT(actions, ElementsAre("beep", "end saving"));
    // The release is not also taken as a client click in the left margin, so the row stays put.
    EXPECT_EQ(bar->window_state().row_offset, 0);
}

// Through the window system's own delivery: once the pressed part is hidden, it hands the
// rest of the press only to a part that holds the pointer.
TEST_F(HintLabelTest, APressOnATooltipThatHidesKeepsItsMovesAndRelease) {
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    // A small top border, so that the tooltip appears under the resting pointer.
    state.layout.horizontal_border = 4;
    bar->resize_form();
    state.slot_table[0].name = "Zero";
    QWindow* window = bar->windowHandle();
    // QTest works in the top-level window's coordinates, so the client point is mapped into the
    // bar.
    const QPoint on_label = client()->mapTo(bar.get(), QPoint(32, 6));
    QTest::mouseMove(window, on_label);
    QLabel* label = bar->hint_label();
    ASSERT_TRUE(label->isVisibleTo(bar.get()));
    ASSERT_TRUE(label->geometry().contains(QPoint(32, 6)));
    QTest::mousePress(window, Qt::LeftButton, {}, on_label);
    // Moving over a tooltip hides it, as MoveOverATooltipHidesIt shows, so the press must survive
    // its label vanishing.
    QTest::mouseMove(window, on_label + QPoint(1, 0));
    ASSERT_FALSE(label->isVisibleTo(bar.get()));
    // (1, 1) in window coordinates lies off the label, so the press backs out: only the beep, the
    // normal look, and no widget left holding the mouse grab.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label->palette().color(QPalette::Window).rgb(), rgb(button_face));
    EXPECT_THAT(actions, ElementsAre("beep"));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(HintLabelTest, ALabelPressWhoseReleaseNeverComesBacksOutAndLetsThePointerGo) {
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    QLabel* label = show_hint(exit_zone);
    press(label, Qt::LeftButton, QPointF(3, 3));
    // A press on the label makes the client area grab the mouse.
    ASSERT_EQ(QWidget::mouseGrabber(), client());
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(bar.get(), &blocked);
    // Being blocked releases the grab, hides the label and restores its normal look.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(label->isVisibleTo(bar.get()));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The release, should it come after all, finds no press.
    release(client(), Qt::LeftButton, QPointF(4, 76));
    EXPECT_THAT(actions, ElementsAre("beep"));
}

TEST_F(HintLabelTest, MoveOverATooltipHidesIt) {
    state.slot_table[0].name = "Zero";
    QLabel* label = show_hint(over(0));
    ASSERT_TRUE(label->isVisibleTo(bar.get()));
    // Moving the pointer onto the tooltip itself hides it.
    move(label, Qt::NoButton, QPointF(2, 2));
    EXPECT_FALSE(label->isVisibleTo(bar.get()));
}

TEST_F(HintLabelTest, LabelSizesItselfToItsCaption) {
    QLabel* label = show_hint(exit_zone);
    const int exit_width = label->width();
    show_hint(customize_zone);
    // The customize caption is longer than the exit caption, so the label grows with it.
    EXPECT_GT(label->width(), exit_width);
    // At least one pixel of border above and below the text.
    EXPECT_GE(label->height(), label->fontMetrics().height() + 2);
    // A one-pixel border in the window frame colour around red text on the button face.
    const QImage shown = label->grab().toImage();
    const int bottom = shown.height() - 1;
    const int right = shown.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(shown.pixel(corner), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(1, 1), rgb(button_face));
    int red_pixels = 0;
    for (int y = 1; y < bottom; ++y)
        for (int x = 1; x < right; ++x)
            if (shown.pixel(x, y) == qRgb(255, 0, 0)) ++red_pixels;
    EXPECT_GT(red_pixels, 0);
}

class DragTest : public BarWindowTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(DragTest, LeftButtonAloneMovesTheBarByTheOffsetFromThePressInTheHandle) {
    QWidget* handle = bar->drag_handle();
    // The handle is the 7 x 7 square at the window's top-left corner.
    EXPECT_EQ(handle->geometry(), QRect(0, 0, 7, 7));
    press(handle, Qt::LeftButton, QPointF(3, 3));
    // Moving from (3, 3) to (13, 8) moves the bar by (10, 5), from (9, 160) to (19, 165).
    move(handle, Qt::LeftButton, QPointF(13, 8));
    EXPECT_EQ(bar->pos(), QPoint(9 + 10, 160 + 5));
    // The window has followed: the point pressed is under the pointer again.
    move(handle, Qt::LeftButton, QPointF(3, 3));
    EXPECT_EQ(bar->pos(), QPoint(19, 165));
    // (1, 4) is 2 left and 1 down of the pressed point, giving (17, 166).
    move(handle, Qt::LeftButton, QPointF(1, 4));
    EXPECT_EQ(bar->pos(), QPoint(17, 166));
    // With the right button also held, the move does not drag, and the release launches nothing.
    move(handle, Qt::LeftButton | Qt::RightButton, QPointF(50, 50));
    release(handle, Qt::LeftButton, QPointF(50, 50));
    EXPECT_EQ(bar->pos(), QPoint(17, 166));
    EXPECT_THAT(actions, IsEmpty());

    // A drag with the right button never moves the bar.
    press(handle, Qt::RightButton, QPointF(3, 3));
    move(handle, Qt::RightButton, QPointF(40, 40));
    release(handle, Qt::RightButton, QPointF(40, 40));
    move(handle, Qt::NoButton, QPointF(4, 4));
    EXPECT_EQ(bar->pos(), QPoint(17, 166));
}

}  // namespace
}  // namespace tavilune
