/*
 * Tests carrying a button's file off the bar and dropping things onto it. CarryTest points slot 2
 * at a real file and replaces the run_drag seam so the test plays the system's drag. That seam
 * records the offered action and the MIME data, runs the optional during_the_drag callback, which
 * sends enter, move and drop events to the bar as a window system would, and returns
 * drag_ends_with as the outcome. The carried seam records each end as a string such as "on the bar
 * from 2 to 7". A button counts as marked when its top-left pixel is in the highlight colour.
 */
#include "bar_window_fixture.h"
#include "core/bar/bar_notices.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::BarWindowTest;
using testing::rgb;

// The default layout, in the client area: buttons at x 12 + 60 c, y 18 ... 70. The bar's
// window has the client area 3 pixels inside its frame.
constexpr double button_y = 40;
// over(c) is at x = 12 + 60c + 20, e.g. over(2) = (152, 40), inside button c.
QPointF over(int column) { return QPointF(12 + 60 * column + 20, button_y); }
// Drag and drop events use window coordinates, so client points are shifted by the 3-pixel frame.
QPointF in_window(QPointF client) { return client + QPointF(3, 3); }
// A point on the bar between buttons 0 and 1, since button 1 begins at x 72.
const QPointF gap(68, button_y);
// This point is above the client area (y -30), so the pointer has left the bar.
const QPointF above_the_bar(over(2).x(), -30);

std::string end_name(DragEnd end) {
    switch (end) {
    case DragEnd::on_the_bar: return "on the bar";
    case DragEnd::taken: return "taken";
    case DragEnd::away: return "away";
    case DragEnd::cancelled: return "cancelled";
    }
    // Reached only for a DragEnd value outside the listed cases.
    return "";
}

// A bar whose button 2 opens a file; the system's drag is played by the test.
class CarryTest : public BarWindowTest {
protected:
    CarryTest() {
        document = directory.write("notes.txt", "notes");
        state.slot_table[2].command = document;
        state.slot_table[2].name = "Notes";
        start();
        // The "to N" part is added only when the drop landed on a button.
        bar->seams().carried = [this](DragEnd end, int from, std::optional<int> to) {
            ends.push_back(end_name(end) + " from " + std::to_string(from) +
                           (to ? " to " + std::to_string(*to) : std::string()));
        };
        // run_drag does no real drag here. It captures what the bar offers and hands back
        // drag_ends_with as the result.
        bar->seams().run_drag = [this](QDrag& drag, Qt::DropAction offered) {
            offers.push_back(offered);
            carried_urls = drag.mimeData()->urls();
            carried_text = drag.mimeData()->text();
            if (during_the_drag) during_the_drag(drag);
            return drag_ends_with;
        };
    }

    // Presses button 2 and leaves the bar with the left button held.
    void carry_off() {
        // The first move is over the pressed button itself, so only the second move leaves the
        // bar.
        press(client(), Qt::LeftButton, over(2));
        move(client(), Qt::LeftButton, over(2));
        move(client(), Qt::LeftButton, above_the_bar);
    }

    // What the window system sends the bar while a drag passes over it.
    void drag_over(const QMimeData* data, QPointF client_point) {
        // The enter event is sent once per drag, before the first move, as the bar expects.
        // drop_on clears entered, so the next drag enters again. A move's acceptance says whether
        // the bar would take a drop at that point.
        const QPoint at = in_window(client_point).toPoint();
        if (!entered) {
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar.get(), &enter);
            entered = true;
        }
        QDragMoveEvent move_event(at, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar.get(), &move_event);
        last_move_accepted = move_event.isAccepted();
    }
    bool drop_on(const QMimeData* data, QPointF client_point) {
        // The drop carries no held button, as when the user has let go.
        QDropEvent drop(in_window(client_point), Qt::CopyAction | Qt::LinkAction, data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar.get(), &drop);
        entered = false;
        return drop.isAccepted();
    }
    // Only the top-left pixel is sampled; a marked button shows the highlight colour there.
    bool marked(int column) const { return pixel(12 + 60 * column, 18) == rgb(highlight); }

    std::string document;
    std::vector<std::string> ends;
    std::vector<Qt::DropAction> offers;
    QList<QUrl> carried_urls;
    QString carried_text;
    std::function<void(QDrag&)> during_the_drag;
    DragRun drag_ends_with;
    bool entered = false;
    bool last_move_accepted = false;
};

// A plain file is offered as a link, with its URL and its path as text. The press state is
// cleared, and no launch happens because leaving the bar ends the click.
TEST_F(CarryTest, LeavingTheBarWithAButtonPressedCarriesItsFileOffAsALink) {
    carry_off();
    EXPECT_THAT(ends, ElementsAre("away from 2"));
    EXPECT_THAT(offers, ElementsAre(Qt::LinkAction));
    EXPECT_THAT(carried_urls, ElementsAre(QUrl::fromLocalFile(QString::fromStdString(document))));
    EXPECT_EQ(carried_text.toStdString(), document);
    EXPECT_EQ(bar->window_state().pressed_column, column_none);
    EXPECT_FALSE(bar->window_state().pressed_drawn) << "the button is raised when the pointer leaves it";
    EXPECT_THAT(actions, IsEmpty()) << "nothing launches";
}

// A desktop entry is offered for copying instead of linking.
TEST_F(CarryTest, ADesktopEntryIsOfferedForCopying) {
    state.slot_table[2].command = directory.write("editor.desktop", "[Desktop Entry]\nType=Application\nExec=gedit\n");
    carry_off();
    EXPECT_THAT(offers, ElementsAre(Qt::CopyAction));
}

// DragRun holds the resulting action and the buttons still held. IgnoreAction with no button held
// means "away", but with the left button still held it means "cancelled". Any accepted action
// means "taken".
TEST_F(CarryTest, HowTheDragEndedIsTakenFromTheDropsActionAndTheButtonsStillHeld) {
    const struct {
        DragRun run;
        const char* end;
    } cases[] = {
        {{Qt::IgnoreAction, Qt::NoButton}, "away from 2"},
        {{Qt::IgnoreAction, Qt::LeftButton}, "cancelled from 2"},
        {{Qt::LinkAction, Qt::NoButton}, "taken from 2"},
        {{Qt::CopyAction, Qt::NoButton}, "taken from 2"},
    };
    for (const auto& c : cases) {
        ends.clear();
        drag_ends_with = c.run;
        carry_off();
        EXPECT_THAT(ends, ElementsAre(c.end));
    }
}

// While passing over 5, only 5 is marked, not the source 2. Over the gap nothing is marked, yet
// the move is still accepted because the bar takes its own button anywhere. After the drop on 7,
// button 7's top-left shows its unmarked highlight_3d colour.
TEST_F(CarryTest, DroppedOnAnotherButtonItLandsThereAndTheButtonUnderItIsMarkedMeanwhile) {
    std::vector<std::string> marks;
    during_the_drag = [&](QDrag& drag) {
        drag_over(drag.mimeData(), over(5));
        marks.push_back(std::string(marked(5) ? "5 marked" : "5 plain") + (marked(2) ? ", 2 marked" : ""));
        EXPECT_TRUE(last_move_accepted);
        drag_over(drag.mimeData(), gap);
        marks.push_back(marked(5) ? "5 marked" : "none marked");
        EXPECT_TRUE(last_move_accepted) << "the whole bar takes its own button";
        drag_over(drag.mimeData(), over(7));
        EXPECT_TRUE(drop_on(drag.mimeData(), over(7)));
    };
    drag_ends_with = {Qt::CopyAction, Qt::NoButton};
    carry_off();
    EXPECT_THAT(marks, ElementsAre("5 marked", "none marked"));
    EXPECT_FALSE(marked(7)) << "no mark stays after the drop";
    EXPECT_EQ(pixel(12 + 60 * 7, 18), rgb(highlight_3d));
    EXPECT_THAT(ends, ElementsAre("on the bar from 2 to 7"));
}

// With no button under the drop, the end has no "to" part.
TEST_F(CarryTest, DroppedOnTheBarBesideTheButtonsItLandsOnNoButton) {
    during_the_drag = [&](QDrag& drag) {
        drag_over(drag.mimeData(), gap);
        drop_on(drag.mimeData(), gap);
    };
    drag_ends_with = {Qt::CopyAction, Qt::NoButton};
    carry_off();
    EXPECT_THAT(ends, ElementsAre("on the bar from 2"));
}

// A leave event must clear the mark left by the last move.
TEST_F(CarryTest, DraggedBackOffTheBarNoMarkStays) {
    during_the_drag = [&](QDrag& drag) {
        drag_over(drag.mimeData(), over(4));
        QDragLeaveEvent leave;
        QApplication::sendEvent(bar.get(), &leave);
    };
    carry_off();
    EXPECT_FALSE(marked(4));
}

// Three files over 6 fill 6 and 7, skip 8 because it has a command, and take 9. Over the gap,
// outside files are refused and every mark is cleared, unlike the bar's own button.
TEST_F(CarryTest, FilesDraggedOverAButtonMarkEveryButtonTheyWouldFill) {
    state.slot_table[8].command = "/bin/sh";
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b"), QUrl::fromLocalFile("/tmp/c")});
    drag_over(&files, over(6));
    EXPECT_TRUE(last_move_accepted);
    EXPECT_TRUE(marked(6));
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(marked(8)) << "a filled button after the first is passed over";
    EXPECT_TRUE(marked(9));
    drag_over(&files, gap);
    EXPECT_FALSE(last_move_accepted);
    for (int column = 0; column < 10; ++column) EXPECT_FALSE(marked(column)) << column;
}

// Slot 3 is empty and the right button never carries, so neither leaving starts a drag or
// launches.
TEST_F(CarryTest, AnEmptyButtonOrAnotherMouseButtonCarriesNothingOff) {
    press(client(), Qt::LeftButton, over(3));
    move(client(), Qt::LeftButton, above_the_bar);
    release(client(), Qt::LeftButton, above_the_bar);
    press(client(), Qt::RightButton, over(2));
    move(client(), Qt::RightButton, above_the_bar);
    release(client(), Qt::RightButton, above_the_bar);
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_THAT(actions, IsEmpty());
}

// Moving over button 4 and to y 5, still inside the client area, does not start a carry, so
// returning to 2 and releasing there launches it.
TEST_F(CarryTest, APressThatComesBackBeforeLeavingTheBarStillLaunches) {
    press(client(), Qt::LeftButton, over(2));
    move(client(), Qt::LeftButton, over(4));
    move(client(), Qt::LeftButton, QPointF(over(2).x(), 5));
    move(client(), Qt::LeftButton, over(2));
    release(client(), Qt::LeftButton, over(2));
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_THAT(actions, ElementsAre("launch 2"));
}

// The release that arrives after the carry has ended must not count as a click.
TEST_F(CarryTest, TheReleaseThatEndedTheDragReachingTheBarLaunchesNothing) {
    carry_off();
    release(client(), Qt::LeftButton, over(2));
    EXPECT_THAT(actions, IsEmpty());
}

// Only Ctrl+Z (undo) and Ctrl+Shift+Z (redo) reach step_history. Plain Z, Ctrl+Y and Ctrl+Alt+Z
// are ignored.
TEST_F(CarryTest, TheUndoAndRedoKeysOfTheTableReachTheProgram) {
    std::vector<std::string> commands;
    bar->seams().step_history = [&](HistoryStep step) { commands.push_back(step == HistoryStep::undo ? "undo" : "redo"); };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Z, Qt::NoModifier},
                {Qt::Key_Y, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier}};
    for (const auto& key : keys) QTest::keyClick(bar.get(), key.key, key.modifiers);
    EXPECT_THAT(commands, ElementsAre("undo", "redo"));
}

// The label centres over button 2 at 12 + 120 + 27 = 159, half of a 54-pixel button past its left
// edge. It must hide on its own within twice notice_milliseconds.
TEST_F(CarryTest, ANoticeShowsOverItsButtonForAFewSecondsThenGoes) {
    bar->show();
    bar->show_notice(2, "Removed \"Notes\" (Ctrl+Z to undo)");
    QLabel* label = bar->hint_label();
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Removed \"Notes\" (Ctrl+Z to undo)");
    EXPECT_NEAR(label->geometry().center().x(), 12 + 60 * 2 + 27, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !label->isVisible(); }, 2 * notice_milliseconds));
}

}  // namespace
}  // namespace tavilune
