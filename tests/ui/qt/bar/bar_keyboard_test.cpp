/*
 * Tests the bar's keyboard handling and its accessibility interfaces through BarWindowTest. Each
 * test starts the bar with every slot named "slot N" and summons it so it holds the keyboard
 * focus. Keys are sent to its window, then the test reads back the grabbed client image, the hint
 * label and the actions list that the fixture's seams fill. The focus mark is found by sampling
 * pixels at focus_mark_rect for a column, and counting over all columns makes sure no more than
 * one shows. The accessibility tests walk QAccessible interfaces of the bar, whose children are
 * the buttons, then the move handle at index 10 and the exit hint at 11.
 */
#include "bar_window_fixture.h"
#include "core/bar/focus_mark.h"
#include "core/model/geometry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDrag>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::BarWindowTest;
using testing::rgb;


// The bar shown, with the keyboard focus that a second start gives it.
class BarKeyboardTest : public BarWindowTest {
protected:
    // Naming every slot makes hint and accessible names show which column is meant. Replacing
    // give_back_focus with a recorder lets Escape be checked without touching other windows.
    // Waiting for activation matters because the mark and key delivery depend on the bar being the
    // active window.
    void SetUp() override {
        for (int slot = 0; slot < slot_count; ++slot) state.slot_table[static_cast<std::size_t>(slot)].name = "slot " + std::to_string(slot);
        start();
        bar->seams().give_back_focus = [this] { actions.push_back("give back focus"); };
        bar->summon();
        ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    }

    // Clicks go to the QWindow, as from the platform, so the bar's own key routing is exercised.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(bar->windowHandle(), key, modifiers);
    }
    // What the client area shows: the surface with the focus mark over it.
    QImage shown() { return client()->grab().toImage(); }
    // Whether the focus mark shows on the column: its dots in the mark's colour, the pixels
    // between them as the surface keeps them.
    bool mark_on(const QImage& image, int column) {
        const PixelRect rect = focus_mark_rect(state.layout, column);
        const QRgb mark = rgb(focus_mark_colour);
        // The mark is dotted, so the check needs dots at left and left + 2 with the surface's
        // button face between them, plus the far corner. A solid rectangle or a bare face both
        // fail.
        return image.pixel(rect.left, rect.top) == mark && image.pixel(rect.left + 2, rect.top) == mark &&
               image.pixel(rect.left + 1, rect.top) == rgb(button_face) &&
               image.pixel(rect.left + rect.width - 1, rect.top + rect.height - 1) == mark;
    }
    // Tests expect 0 or 1. A count above one would mean a stale mark was left behind.
    int marks(const QImage& image) {
        int count = 0;
        for (int column = 0; column < column_count; ++column) count += mark_on(image, column) ? 1 : 0;
        return count;
    }
};

// pixel() reads the surface the bar keeps, while shown() grabs the widget with the mark painted on
// top, so the two differ at the mark.
TEST_F(BarKeyboardTest, ASummonedBarShowsTheFocusMarkOnTheFirstButtonAndItsTooltip) {
    const QImage image = shown();
    EXPECT_TRUE(mark_on(image, 0));
    EXPECT_EQ(marks(image), 1);
    EXPECT_EQ(bar->hint_label()->text(), "slot 0");
    EXPECT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
    // The mark is drawn over the surface: what the surface keeps is the button's face.
    const PixelRect rect = focus_mark_rect(state.layout, 0);
    EXPECT_EQ(pixel(rect.left, rect.top), rgb(button_face));
}

// The steps show wrapping within the row: Left from 0 goes to 9, and Right from 9 goes back to 0.
// Backtab moves back one. Every move must also retitle the hint to the focused slot.
TEST_F(BarKeyboardTest, ArrowsTabHomeAndEndMoveTheMarkAndItsTooltipWithinTheRow) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int column;
    } steps[] = {
        {Qt::Key_Right, Qt::NoModifier, 1}, {Qt::Key_Tab, Qt::NoModifier, 2}, {Qt::Key_Backtab, Qt::ShiftModifier, 1},
        {Qt::Key_Left, Qt::NoModifier, 0},  {Qt::Key_Left, Qt::NoModifier, 9}, {Qt::Key_Right, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::NoModifier, 9},   {Qt::Key_Home, Qt::NoModifier, 0},
    };
    for (const auto& step : steps) {
        key(step.key, step.modifiers);
        const QImage image = shown();
        EXPECT_TRUE(mark_on(image, step.column)) << step.column;
        EXPECT_EQ(marks(image), 1) << step.column;
        EXPECT_EQ(bar->hint_label()->text().toStdString(), "slot " + std::to_string(step.column));
    }
    // Tab moved the mark, not the keyboard focus.
    EXPECT_TRUE(bar->hasFocus());
    // Tab moving the mark must not trigger give_back_focus or anything else.
    EXPECT_THAT(actions, IsEmpty());
}

// Return, Space and keypad Enter launch the marked button (2 after two Rights). Digits launch by
// position regardless of the mark: 1 launches 0, 0 launches 9 and keypad 5 launches 4. The mark
// stays on 2.
TEST_F(BarKeyboardTest, ReturnSpaceAndTheDigitsLaunchAsALeftClickWould) {
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    key(Qt::Key_1);
    key(Qt::Key_0);
    key(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_THAT(actions, ElementsAre("launch 2", "launch 2", "launch 2", "launch 0", "launch 9", "launch 4"));
    EXPECT_TRUE(mark_on(shown(), 2));
}

// The Menu key after End opens 9. Shift+F10 after Home and three Rights opens 3. Opening
// properties hides the tooltip.
TEST_F(BarKeyboardTest, ShiftF10AndTheMenuKeyOpenTheFocusedButtonsProperties) {
    key(Qt::Key_End);
    key(Qt::Key_Menu);
    key(Qt::Key_Home);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_THAT(actions, ElementsAre("properties 9", "properties 3"));
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));
}

// Slot 13 gets an icon so the new row's drawing can be checked at column 3.
TEST_F(BarKeyboardTest, PageDownAndPageUpSwitchRowsShowingTheRowNumber) {
    state.slot_table[13].icon_handle = testing::solid_icon();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // PageDown moves row_offset from 0 to 10, keeping the mark's column, so column 3 now shows
    // slot 13.
    key(Qt::Key_PageDown);
    EXPECT_EQ(bar->window_state().row_offset, 10);
    EXPECT_EQ(bar->hint_label()->text(), "Row No. 2");
    EXPECT_TRUE(bar->hint_label()->isVisibleTo(bar.get()));
    const PixelPoint icon = icon_origin(state.layout, 3);
    // The expected colour is the fake icon's with its alpha byte forced to 0xFF, since the surface
    // reads back opaque.
    EXPECT_EQ(pixel(icon.x, icon.y), testing::fake_icon_argb | 0xFF000000u);
    EXPECT_TRUE(mark_on(shown(), 3));
    key(Qt::Key_Return);
    // Two PageUps go from offset 10 to 0, then wrap to the last row at 90 ("Row No. 10"), so
    // Return then launches 90 + 3 = 93.
    key(Qt::Key_PageUp);
    key(Qt::Key_PageUp);
    EXPECT_EQ(bar->window_state().row_offset, 90);
    EXPECT_EQ(bar->hint_label()->text(), "Row No. 10");
    key(Qt::Key_Return);
    EXPECT_THAT(actions, ElementsAre("launch 13", "launch 93"));
}

// Ctrl+Q and Alt+F4 both record "end saving". Escape only hands the focus back through the seam.
TEST_F(BarKeyboardTest, CtrlQAndAltF4EndSavingEscapeGivesTheFocusBack) {
    key(Qt::Key_Q, Qt::ControlModifier);
    key(Qt::Key_F4, Qt::AltModifier);
    key(Qt::Key_Escape);
    EXPECT_THAT(actions, ElementsAre("end saving", "end saving", "give back focus"));
}

// The release alone does not restore the mark. The next key does, after also moving it from 0 to
// 1.
TEST_F(BarKeyboardTest, APointerPressHidesTheMarkUntilTheNextKey) {
    press(client(), Qt::LeftButton, QPointF(5, 40));
    EXPECT_EQ(marks(shown()), 0);
    release(client(), Qt::LeftButton, QPointF(5, 40));
    EXPECT_EQ(marks(shown()), 0);
    key(Qt::Key_Right);
    EXPECT_TRUE(mark_on(shown(), 1));
}

// Slot 2 gets a command because only a filled button can be carried off. The drag seam records
// whether the mark showed while the drag ran and returns a default DragRun.
TEST_F(BarKeyboardTest, APressThatCarriesAButtonOffHidesTheMarkAndCtrlZThenUndoesWithTheMarkBack) {
    state.slot_table[2].command = "/bin/true";
    std::vector<std::string> drags;
    bar->seams().run_drag = [&](QDrag&, Qt::DropAction) {
        drags.push_back(marks(shown()) == 0 ? "carried without the mark" : "carried with the mark");
        return DragRun{};
    };
    bar->seams().step_history = [this](HistoryStep step) { actions.push_back(step == HistoryStep::undo ? "undo" : "redo"); };

    // Buttons start at x = 12 + 60c, so 12 + 120 + 20 = 152 is inside button 2. Moving to y -30
    // leaves the bar upward and starts the carry.
    const QPointF over_button_2(12 + 60 * 2 + 20, 40);
    press(client(), Qt::LeftButton, over_button_2);
    move(client(), Qt::LeftButton, over_button_2);
    move(client(), Qt::LeftButton, QPointF(over_button_2.x(), -30));
    EXPECT_THAT(drags, ElementsAre("carried without the mark"));
    EXPECT_EQ(marks(shown()), 0);

    // Ctrl+Z is undo and Ctrl+Shift+Z is redo. The keys also bring the mark back, on column 0.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(actions, ElementsAre("undo", "redo"));
    EXPECT_TRUE(mark_on(shown(), 0));
}

// Activating another window must hide both mark and tooltip. Reactivating the bar shows the mark
// on the first button again.
TEST_F(BarKeyboardTest, TheMarkGoesWithTheKeyboardFocusAndComesBackWithIt) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(marks(shown()), 0);
    EXPECT_FALSE(bar->hint_label()->isVisibleTo(bar.get()));

    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    EXPECT_TRUE(mark_on(shown(), 0));
}

// A click on the inactive bar must make it active. The mark stays hidden because a press hides it.
TEST_F(BarKeyboardTest, AClickGivesTheBarTheKeyboardFocus) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    click(client(), Qt::LeftButton, QPointF(5, 40));
    EXPECT_TRUE(QTest::qWaitForWindowActive(bar.get()));
    // The click's own press hid the mark.
    EXPECT_EQ(marks(shown()), 0);
}

// Assistive technology: the interfaces of what the bar paints. The news it is sent reaches
// only a platform with assistive technology: the end-to-end test hears it over AT-SPI.
class BarAccessibilityTest : public BarKeyboardTest {
protected:
    // The interface is looked up on each call, and part(i) is the bar's i-th accessible child.
    QAccessibleInterface* bar_interface() { return QAccessible::queryAccessibleInterface(bar.get()); }
    QAccessibleInterface* part(int index) { return bar_interface()->child(index); }
    static std::string name_of(QAccessibleInterface* part) { return part->text(QAccessible::Name).toStdString(); }
};

// Slot 1 has no name, so its accessible name falls back to the command's file name and its
// description is the full command. Slot 2 is cleared to an empty Slot but still has its place. The
// third button's rect is at client (12 + 60 * 2, 18) = (132, 18), mapped to screen, 54 pixels
// square. The exit hint reports invisible with an empty rect until hovering at (40, 80) shows it.
// Its rect then equals the hint label's screen rectangle.
TEST_F(BarAccessibilityTest, TheBarIsAToolBarNamedAfterItsRowHoldingItsButtonsHandleAndHints) {
    state.slot_table[1].name.clear();
    state.slot_table[1].command = "/usr/bin/xclock";
    state.slot_table[2] = Slot{};
    QAccessibleInterface* tool_bar = bar_interface();
    EXPECT_EQ(tool_bar->role(), QAccessible::ToolBar);
    EXPECT_EQ(name_of(tool_bar), "Tavilune, row 1");
    ASSERT_EQ(tool_bar->childCount(), 13);

    EXPECT_EQ(part(0)->role(), QAccessible::PushButton);
    EXPECT_EQ(name_of(part(0)), "slot 0");
    EXPECT_EQ(name_of(part(1)), "xclock");
    EXPECT_EQ(part(1)->text(QAccessible::Description), "/usr/bin/xclock");
    EXPECT_EQ(part(2)->parent(), tool_bar);
    EXPECT_EQ(tool_bar->indexOfChild(part(2)), 2);
    const QRect button_3 = part(2)->rect();
    EXPECT_EQ(button_3.topLeft(), client()->mapToGlobal(QPoint(132, 18)));
    EXPECT_EQ(button_3.size(), QSize(54, 54));
    EXPECT_EQ(tool_bar->childAt(button_3.center().x(), button_3.center().y()), part(2));

    QAccessibleInterface* handle = part(10);
    EXPECT_EQ(handle->role(), QAccessible::Grip);
    EXPECT_EQ(name_of(handle), "Move the bar");
    EXPECT_EQ(handle->parent(), tool_bar);
    EXPECT_EQ(tool_bar->indexOfChild(handle), 10);

    EXPECT_EQ(name_of(part(11)), "Exit");
    EXPECT_EQ(part(11)->role(), QAccessible::PushButton);
    EXPECT_TRUE(part(11)->state().invisible);
    EXPECT_EQ(part(11)->rect(), QRect());
    move(client(), Qt::NoButton, QPointF(40, 80));
    EXPECT_FALSE(part(11)->state().invisible);
    const QRect exit_hint = part(11)->rect();
    EXPECT_EQ(exit_hint, QRect(client()->mapToGlobal(bar->hint_label()->pos()), bar->hint_label()->size()));
    EXPECT_EQ(tool_bar->childAt(exit_hint.center().x(), exit_hint.center().y()), part(11));
}

// x = 12 + 180 + 20 = 212 falls on button 3. Only that child is pressed, and only while the button
// is held.
TEST_F(BarAccessibilityTest, AButtonHeldDownIsPressed) {
    press(client(), Qt::LeftButton, QPointF(12 + 60 * 3 + 20, 40));
    EXPECT_TRUE(part(3)->state().pressed);
    EXPECT_FALSE(part(2)->state().pressed);
    release(client(), Qt::LeftButton, QPointF(12 + 60 * 3 + 20, 40));
    EXPECT_FALSE(part(3)->state().pressed);
}

// The focused state and focusChild follow the mark. With another window active, no child is
// focused and focusChild is null.
TEST_F(BarAccessibilityTest, TheFocusedStateFollowsTheMarkAndTheKeyboardFocus) {
    EXPECT_TRUE(part(0)->state().focused);
    EXPECT_TRUE(part(0)->state().focusable);
    EXPECT_EQ(bar_interface()->focusChild(), part(0));
    key(Qt::Key_Right);
    EXPECT_FALSE(part(0)->state().focused);
    EXPECT_TRUE(part(1)->state().focused);
    EXPECT_EQ(bar_interface()->focusChild(), part(1));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(part(1)->state().focused);
    EXPECT_EQ(bar_interface()->focusChild(), nullptr);
}

// After PageDown the offset is 10, so child 4 shows slot 14 and the bar's name says row 2.
TEST_F(BarAccessibilityTest, ARowSwitchRenamesTheBarAndItsButtons) {
    key(Qt::Key_PageDown);
    EXPECT_EQ(name_of(bar_interface()), "Tavilune, row 2");
    EXPECT_EQ(name_of(part(4)), "slot 14");
}

// doAction only queues the request. Nothing is recorded until the event loop runs, and then the
// press launches 2 and the menu opens properties of 2.
TEST_F(BarAccessibilityTest, ActionsPressAndShowMenuLaunchAndEditAfterTheRequestIsAnswered) {
    QAccessibleActionInterface* actions_of_3 = part(2)->actionInterface();
    ASSERT_NE(actions_of_3, nullptr);
    EXPECT_EQ(actions_of_3->actionNames(),
              QStringList({QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
    actions_of_3->doAction(QAccessibleActionInterface::pressAction());
    actions_of_3->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_THAT(actions, IsEmpty());
    QCoreApplication::processEvents();
    EXPECT_THAT(actions, ElementsAre("launch 2", "properties 2"));
}

// Pressing the exit hint while it is hidden is ignored. After the hover at (40, 80) shows it, the
// same press ends saving.
TEST_F(BarAccessibilityTest, AHintIsPressedOnlyWhileItShows) {
    QAccessibleActionInterface* exit = part(11)->actionInterface();
    exit->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_THAT(actions, IsEmpty());
    move(client(), Qt::NoButton, QPointF(40, 80));
    exit->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_THAT(actions, ElementsAre("end saving"));
}

}  // namespace
}  // namespace tavilune
