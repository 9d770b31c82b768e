/*
 * Checks BarSettingsDialog against a recording bar and a scripted colour chooser. It covers what
 * OK and Cancel store and show, how the scroll bars clamp values and keep the button size odd, how
 * the chosen colour is stored and shown on the dialog's labels, the values shown in pixels, the
 * fixed geometry, the fonts and captions, and the accessible names. Controls are found by object
 * name. The fixture's chooser answers from a list and records each start colour. RecordingBar logs
 * each show_trial_layout and show_layout call, and keeps the last trial layout until show_layout
 * clears it. The final test opens the dialog modally through show_bar_settings_dialog.
 */
#include "core/model/app_state.h"
#include "core/model/colour.h"
#include "support/recording_bar.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingBar;

// A point of the dialog's own background, clear of every control and of the frame.
constexpr QPoint background_point{100, 50};

// A missing control is reported as a test failure but the test goes on, so the null that comes
// back must not be used after that.
template <typename Control>
Control* control(QWidget& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Grabs the whole widget as drawn, so the point is read in widget coordinates.
QColor pixel_at(QWidget& widget, QPoint point) { return widget.grab().toImage().pixelColor(point); }

// The share of a label's pixels that show `colour`: its background, wherever the text is not.
double share_of_colour(QLabel& label, const QColor& colour) {
    const QImage image = label.grab().toImage();
    int matching = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++matching;
    // A fraction from 0 to 1 of all the label's pixels, text included.
    return static_cast<double>(matching) / (image.width() * image.height());
}

// What the dialog is expected to show for the button face system colour.
QColor palette_button_face() { return QApplication::palette().color(QPalette::Button); }

// Answers from `answers` in turn (an invalid colour: dismissed, or the chooser could not be
// shown), runs `while_choosing`, and records where each choice started.
class ScriptedColourChooser final : public ColourChooser {
public:
    // The start colour is recorded before while_choosing runs, so a callback that changes the bar
    // does not change the record.
    std::optional<Rgb> choose_colour(Rgb start) override {
        starts.push_back(QColor(start.red, start.green, start.blue));
        if (while_choosing) while_choosing();
        // The nth call takes the nth answer; a call with no answer left throws out_of_range.
        const QColor answer = answers.at(starts.size() - 1);
        if (!answer.isValid()) return std::nullopt;
        return Rgb{static_cast<std::uint8_t>(answer.red()), static_cast<std::uint8_t>(answer.green()),
                   static_cast<std::uint8_t>(answer.blue())};
    }

    std::vector<QColor> answers;
    std::vector<QColor> starts;
    std::function<void()> while_choosing;
};

// Each open replaces the previous dialog, which destroys it, while the state, bar and chooser
// carry over.
class BarSettingsDialogTest : public ::testing::Test {
protected:
    // Opens a fresh dialog, as the customize hint does, with the scripted chooser.
    void open() {
        dialog = std::make_unique<BarSettingsDialog>(state, bar, chooser);
        dialog->show();
    }

    void click(const char* name) { control<QPushButton>(*dialog, name)->click(); }
    QScrollBar& scroll_bar(const char* name) { return *control<QScrollBar>(*dialog, name); }

    AppState state;
    RecordingBar bar;
    ScriptedColourChooser chooser;
    // These names refer into chooser, so the tests script it through them.
    std::vector<QColor>& chooser_answers = chooser.answers;
    std::vector<QColor>& chooser_starts = chooser.starts;
    std::function<void()>& while_choosing = chooser.while_choosing;
    std::unique_ptr<BarSettingsDialog> dialog;
};

TEST_F(BarSettingsDialogTest, OkOnTheDefaultsStoresTheButtonFaceAsDecimalAndKeepsTheLayout) {
    open();
    click("ok_button");

    // The default face is stored as this decimal text, not as a red, green, blue sum.
    EXPECT_EQ(state.layout.bar_color_text, "-2147483633");
    EXPECT_EQ(state.layout.button_size, 53);
    EXPECT_EQ(state.layout.button_spacing, 6);
    EXPECT_EQ(state.layout.vertical_border, 12);
    EXPECT_EQ(state.layout.horizontal_border, 18);
    EXPECT_EQ(bar.colour, button_face);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(BarSettingsDialogTest, OkStoresWhatTheScrollBarsShow) {
    open();
    scroll_bar("size_scroll").setValue(35);
    scroll_bar("spacing_scroll").setValue(0);
    scroll_bar("vertical_border_scroll").setValue(120);
    scroll_bar("horizontal_border_scroll").setValue(7);
    click("ok_button");

    EXPECT_EQ(state.layout.button_size, 35);
    EXPECT_EQ(state.layout.button_spacing, 0);
    EXPECT_EQ(state.layout.vertical_border, 120);
    EXPECT_EQ(state.layout.horizontal_border, 7);
}

// A stored layout, and the values that the scroll bars must show for it after clamping and odd
// rounding.
struct LoadCase {
    const char* what;
    BarLayout stored;
    int size_shown, spacing_shown, vertical_shown, horizontal_shown;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

// Parameterised form of the fixture, for the LoadCase table below.
class BarSettingsDialogLoadTest : public BarSettingsDialogTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BarSettingsDialogLoadTest, ScrollBarsShowTheLayoutAndOkStoresWhatTheyShow) {
    const LoadCase& c = GetParam();
    state.layout = c.stored;
    open();

    EXPECT_EQ(scroll_bar("size_scroll").value(), c.size_shown);
    EXPECT_EQ(scroll_bar("spacing_scroll").value(), c.spacing_shown);
    EXPECT_EQ(scroll_bar("vertical_border_scroll").value(), c.vertical_shown);
    EXPECT_EQ(scroll_bar("horizontal_border_scroll").value(), c.horizontal_shown);

    click("ok_button");
    EXPECT_EQ(state.layout.button_size, c.size_shown);
    EXPECT_EQ(state.layout.button_spacing, c.spacing_shown);
    EXPECT_EQ(state.layout.vertical_border, c.vertical_shown);
    EXPECT_EQ(state.layout.horizontal_border, c.horizontal_shown);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BarSettingsDialogLoadTest,
    ::testing::Values(
        LoadCase{"defaults", BarLayout{}, 53, 6, 12, 18},
        LoadCase{"even size rises to the next odd", BarLayout{.button_size = 52}, 53, 6, 12, 18},
        LoadCase{"smallest values", BarLayout{35, 0, 0, 0}, 35, 0, 0, 0},
        LoadCase{"largest values", BarLayout{61, 30, 120, 200}, 61, 30, 120, 200},
        LoadCase{"below every range", BarLayout{-3, -1, -200, -32768}, 35, 0, 0, 0},
        LoadCase{"above every range", BarLayout{62, 31, 121, 32767}, 61, 30, 120, 200},
        LoadCase{"even size below the range", BarLayout{.button_size = 20}, 35, 6, 12, 18}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        // gtest test names allow only letters, digits and underscores, so spaces become
        // underscores.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The range of a scroll bar, the step of its arrows, and the step of a click on its track.
struct StepCase {
    const char* scroll_bar;
    int minimum, maximum, arrow_step, track_step;
};

TEST_F(BarSettingsDialogTest, ScrollBarsHaveTheRangesAndStepsOfTheirValues) {
    open();
    // Size steps are even, so an odd value stays odd after a step.
    for (const StepCase& c : {StepCase{"size_scroll", 35, 61, 2, 4}, StepCase{"spacing_scroll", 0, 30, 1, 2},
                              StepCase{"vertical_border_scroll", 0, 120, 1, 2}, StepCase{"horizontal_border_scroll", 0, 200, 1, 2}}) {
        SCOPED_TRACE(c.scroll_bar);
        QScrollBar& bar_control = scroll_bar(c.scroll_bar);
        EXPECT_EQ(bar_control.orientation(), Qt::Horizontal);
        EXPECT_EQ(bar_control.minimum(), c.minimum);
        EXPECT_EQ(bar_control.maximum(), c.maximum);
        EXPECT_EQ(bar_control.singleStep(), c.arrow_step);
        EXPECT_EQ(bar_control.pageStep(), c.track_step);
    }
}

TEST_F(BarSettingsDialogTest, ButtonSizeMovedToAnEvenValueTakesTheNextOdd) {
    open();
    QScrollBar& size = scroll_bar("size_scroll");
    // Even values move up to the next odd one and odd values stay; 60 goes to 61, the maximum.
    for (const auto& [moved_to, shown] : {std::pair{36, 37}, {60, 61}, {44, 45}, {35, 35}, {59, 59}}) {
        size.setValue(moved_to);
        EXPECT_EQ(size.value(), shown) << "moved to " << moved_to;
    }
}

TEST_F(BarSettingsDialogTest, ButtonSizeArrowAndTrackStepsStayOdd) {
    open();
    QScrollBar& size = scroll_bar("size_scroll");
    // 53 + 2 = 55, then 55 + 4 = 59. The next page step would reach 63 and stops at 61, and one
    // arrow back gives 59.
    size.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(size.value(), 55);
    size.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(size.value(), 59);
    size.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(size.value(), 61);
    size.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(size.value(), 59);
}

// The stored text differs from the bar's colour, and the dialog must follow the bar.
TEST_F(BarSettingsDialogTest, OpensShowingTheBarsCurrentColourNotTheStoredText) {
    state.layout.bar_color_text = "&H8000000F";
    bar.colour = 0x00FF00;
    open();

    // 0x00FF00 is green in this colour layout, and its decimal text is 65280 = 255 * 256.
    EXPECT_EQ(dialog->chosen_color_text(), "65280");
    EXPECT_EQ(pixel_at(*dialog, background_point), QColor(0, 255, 0));
    EXPECT_GT(share_of_colour(*control<QLabel>(*dialog, "horizontal_border_label"), QColor(0, 255, 0)), 0.5);
}

TEST_F(BarSettingsDialogTest, SystemColourShowsAsItsPaletteColour) {
    open();
    EXPECT_EQ(dialog->chosen_color_text(), "-2147483633");
    EXPECT_EQ(pixel_at(*dialog, background_point), palette_button_face());
}

// Choosing a colour sends one trial layout to the bar at once, but state is written only on OK.
TEST_F(BarSettingsDialogTest, ChosenRedRecoloursTheDialogAndTheBarAtOnceAndIsStoredOnOk) {
    chooser_answers = {QColor(255, 0, 0)};
    open();
    click("colour_button");

    EXPECT_EQ(dialog->chosen_color_text(), "255");
    EXPECT_EQ(pixel_at(*dialog, background_point), QColor(255, 0, 0));
    for (const char* label : {"size_label", "spacing_label", "vertical_border_label", "horizontal_border_label",
                              "size_value", "horizontal_border_value"})
        EXPECT_GT(share_of_colour(*control<QLabel>(*dialog, label), QColor(255, 0, 0)), 0.5) << label;
    // The first open makes no call, so the colour click makes the only trial.
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout"));
    ASSERT_TRUE(bar.trial);
    EXPECT_EQ(bar.trial->bar_color_text, "255");
    EXPECT_EQ(state.layout.bar_color_text, "&H8000000F") << "nothing is stored before OK";

    click("ok_button");
    EXPECT_EQ(state.layout.bar_color_text, "255");
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout"));
}

// Each case opens a fresh dialog and sets the colour through the chooser, then checks the labels'
// text colour in the palette and in the drawn pixels.
TEST_F(BarSettingsDialogTest, LabelTextIsBlackOrWhiteWhicheverReadsBetterOnTheChosenColour) {
    const QColor black_text(0, 0, 0);
    const QColor white_text(255, 255, 255);
    const struct {
        const char* name;
        QColor chosen;
        QColor text;
    } cases[] = {
        {"navy", QColor(0, 0, 128), white_text},       {"black", QColor(0, 0, 0), white_text},
        {"dark green", QColor(0, 100, 0), white_text}, {"blue", QColor(0, 0, 255), white_text},
        {"yellow", QColor(255, 255, 0), black_text},   {"red", QColor(255, 0, 0), black_text},
        {"grey", QColor(128, 128, 128), black_text},   {"white", QColor(255, 255, 255), black_text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser_answers = {c.chosen};
        chooser_starts.clear();
        open();
        click("colour_button");
        const QColor other = c.text == black_text ? white_text : black_text;
        for (const char* name : {"size_label", "spacing_label", "vertical_border_label", "horizontal_border_label"}) {
            QLabel& label = *control<QLabel>(*dialog, name);
            EXPECT_EQ(label.palette().color(QPalette::WindowText), c.text) << name;
            // When the chosen colour equals the text colour, the background also matches it, so
            // the text share check would be meaningless.
            if (c.chosen != c.text) {
                EXPECT_GT(share_of_colour(label, c.text), 0.0) << name;
            }
            // When the chosen colour equals the other text colour, the background itself would
            // match, so the zero check is skipped.
            if (c.chosen != other) {
                EXPECT_EQ(share_of_colour(label, other), 0.0) << name;
            }
        }
    }
}

TEST_F(BarSettingsDialogTest, ChosenColourIsStoredAsRedPlus256GreenPlus65536Blue) {
    chooser_answers = {QColor(1, 2, 3)};
    open();
    click("colour_button");
    click("ok_button");

    // 1 + 512 + 196608 = 197121.
    EXPECT_EQ(state.layout.bar_color_text, std::to_string(1 + 256 * 2 + 65536 * 3));
}

TEST_F(BarSettingsDialogTest, ChooserStartsFromTheColourChosenSoFar) {
    chooser_answers = {QColor(0, 0, 255), QColor(0, 128, 0)};
    open();
    click("colour_button");
    click("colour_button");

    ASSERT_EQ(chooser_starts.size(), 2u);
    // The first choice starts from the palette's button face, and the second starts from the blue
    // chosen first.
    EXPECT_EQ(chooser_starts[0], palette_button_face());
    EXPECT_EQ(chooser_starts[1], QColor(0, 0, 255));
    // The last answer wins: 128 * 256 = 32768.
    EXPECT_EQ(dialog->chosen_color_text(), "32768");
}

// The chooser answers with exactly the palette colour it started from.
TEST_F(BarSettingsDialogTest, DismissedChooserLeavesTheSystemColourASystemColour) {
    chooser_answers = {palette_button_face()};
    open();
    click("colour_button");
    click("ok_button");

    // The stored text is still the system colour's, not a red, green and blue sum.
    EXPECT_EQ(state.layout.bar_color_text, "-2147483633");
    EXPECT_EQ(bar.colour, button_face);
}

TEST_F(BarSettingsDialogTest, ChooserThatCannotBeShownChangesNothing) {
    // The second answer is invalid, so the second call returns no colour.
    chooser_answers = {QColor(255, 0, 0), QColor()};
    open();
    // Events are processed between clicks so that any window activation the dialog reacts to has
    // taken place.
    QApplication::processEvents();
    click("colour_button");
    QApplication::processEvents();
    click("colour_button");
    QApplication::processEvents();

    EXPECT_TRUE(dialog->isActiveWindow());
    EXPECT_EQ(dialog->chosen_color_text(), "255");
    EXPECT_EQ(pixel_at(*dialog, background_point), QColor(255, 0, 0));
}

// Both answers are red; between them the bar turns green and the dialog is activated again.
TEST_F(BarSettingsDialogTest, ClosingTheChooserDoesNotTakeTheColourBackToTheBars) {
    chooser_answers = {QColor(255, 0, 0), QColor(255, 0, 0)};
    // A real chooser is a window of its own: closing it makes the dialog the active
    // window again (here asked for as a window manager would), after the bar's colour
    // has changed meanwhile.
    while_choosing = [this] {
        // Changes the bar's colour while the chooser is open, which a later activation must not
        // copy back into the dialog.
        bar.colour = 0x00FF00;
        QDialog chooser(dialog.get());
        QTimer::singleShot(0, &chooser, &QDialog::reject);
        chooser.exec();
        dialog->activateWindow();
    };
    open();
    QApplication::processEvents();
    click("colour_button");
    QApplication::processEvents();
    click("colour_button");
    QApplication::processEvents();

    EXPECT_TRUE(dialog->isActiveWindow());
    EXPECT_EQ(dialog->chosen_color_text(), "255");
    EXPECT_EQ(pixel_at(*dialog, background_point), QColor(255, 0, 0));
}

// Changes both the colour and the size before Cancel, so that two trials are shown and then
// undone.
TEST_F(BarSettingsDialogTest, CancelAfterChangesShowsTheBarAsItWasAndStoresNothing) {
    state.layout.button_size = 41;
    chooser_answers = {QColor(255, 0, 0)};
    open();
    click("colour_button");
    scroll_bar("size_scroll").setValue(61);
    ASSERT_EQ(bar.trial->button_size, 61);
    click("cancel_button");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancel after trials ends with show_layout, which puts the bar back to the stored layout and
    // clears the trial.
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_trial_layout", "show_layout"));
    EXPECT_FALSE(bar.trial);
    EXPECT_EQ(state.layout.bar_color_text, "&H8000000F");
    EXPECT_EQ(state.layout.button_size, 41);

    // A fresh dialog shows the bar's colour and the stored size again; nothing from the cancelled
    // session is kept.
    open();
    EXPECT_EQ(dialog->chosen_color_text(), "-2147483633");
    EXPECT_EQ(pixel_at(*dialog, background_point), palette_button_face());
    EXPECT_EQ(scroll_bar("size_scroll").value(), 41);
}

// Escape sent straight to the dialog acts as Cancel: the spacing trial is undone and the stored
// spacing stays 6.
TEST_F(BarSettingsDialogTest, EscapeIsCancel) {
    open();
    scroll_bar("spacing_scroll").setValue(20);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.layout.button_spacing, 6);
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout"));
}

// Cancel without a change makes no call at all, while OK always calls show_layout once.
TEST_F(BarSettingsDialogTest, OkOrCancelWithoutAChangeShowsNothingOnTrial) {
    open();
    click("cancel_button");
    EXPECT_THAT(bar.calls, IsEmpty());
    open();
    click("ok_button");
    EXPECT_THAT(bar.calls, ElementsAre("show_layout"));
}

// A stored even size is shown as the next odd value, and opening does not call the bar.
TEST_F(BarSettingsDialogTest, EachValueShowsInPixelsAndTheBarShowsItOnTrialAsItChanges) {
    state.layout = BarLayout{.button_size = 52};
    open();
    EXPECT_EQ(control<QLabel>(*dialog, "size_value")->text(), "53 px");
    EXPECT_EQ(control<QLabel>(*dialog, "spacing_value")->text(), "6 px");
    EXPECT_EQ(control<QLabel>(*dialog, "vertical_border_value")->text(), "12 px");
    EXPECT_EQ(control<QLabel>(*dialog, "horizontal_border_value")->text(), "18 px");
    EXPECT_THAT(bar.calls, IsEmpty()) << "opening shows the bar as it is";

    scroll_bar("size_scroll").setValue(44);
    // The label shows the value after odd rounding, and the trial uses that value too.
    EXPECT_EQ(control<QLabel>(*dialog, "size_value")->text(), "45 px") << "the odd value, not the one moved to";
    ASSERT_TRUE(bar.trial);
    EXPECT_EQ(bar.trial->button_size, 45);
    scroll_bar("horizontal_border_scroll").setValue(200);
    EXPECT_EQ(control<QLabel>(*dialog, "horizontal_border_value")->text(), "200 px");
    EXPECT_EQ(bar.trial->horizontal_border, 200);
    EXPECT_EQ(bar.trial->button_size, 45);
    // Each change sends one trial with all current values, so the earlier size of 45 is kept.
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_trial_layout"))
        << "once for each value the bar has not shown yet";
    EXPECT_EQ(state.layout.button_size, 52);
}

// Puts the widest possible text into each value label and checks that it fits between its scroll
// bar and the OK button.
TEST_F(BarSettingsDialogTest, ValuesSitBetweenTheScrollBarsAndTheButtonsAndShowWhole) {
    open();
    const QRect ok = control<QWidget>(*dialog, "ok_button")->geometry();
    for (const char* name : {"size", "spacing", "vertical_border", "horizontal_border"}) {
        SCOPED_TRACE(name);
        auto* value = control<QLabel>(*dialog, (std::string(name) + "_value").c_str());
        const QRect scroll = control<QWidget>(*dialog, (std::string(name) + "_scroll").c_str())->geometry();
        value->setText("200 px");
        EXPECT_GT(value->geometry().left(), scroll.right());
        EXPECT_LT(value->geometry().left() + value->fontMetrics().horizontalAdvance(value->text()), ok.left());
    }
}

// close() returns false and the dialog stays visible, so only OK, Cancel and Escape end it.
TEST_F(BarSettingsDialogTest, OnlyItsOwnButtonsCloseIt) {
    open();
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BarSettingsDialogTest, OkAndCancelAreBold) {
    open();
    EXPECT_TRUE(control<QPushButton>(*dialog, "ok_button")->font().bold());
    EXPECT_TRUE(control<QPushButton>(*dialog, "cancel_button")->font().bold());
    EXPECT_FALSE(control<QPushButton>(*dialog, "colour_button")->font().bold());
}

TEST_F(BarSettingsDialogTest, OkAndCancelAreEightAndAQuarterPoints) {
    open();
    EXPECT_DOUBLE_EQ(control<QPushButton>(*dialog, "ok_button")->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(control<QPushButton>(*dialog, "cancel_button")->font().pointSizeF(), 8.25);
}

// A control's expected geometry in dialog pixels.
struct PlaceCase {
    const char* control;
    QRect pixels;  // twips / 15, inside the 3-pixel frame
};

// The dialog is a frameless Dialog window whose minimum and maximum sizes are equal, so it cannot
// be resized.
TEST_F(BarSettingsDialogTest, WindowAndControlsSitWhereTheyAreLaidOut) {
    open();
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_EQ(dialog->frameGeometry().size(), QSize(407, 103));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

    for (const PlaceCase& c : {PlaceCase{"colour_button", {15, 15, 77, 77}}, PlaceCase{"size_scroll", {209, 13, 67, 16}},
                               PlaceCase{"spacing_scroll", {209, 34, 67, 16}}, PlaceCase{"vertical_border_scroll", {209, 55, 67, 16}},
                               PlaceCase{"horizontal_border_scroll", {209, 76, 67, 16}}, PlaceCase{"ok_button", {338, 15, 58, 25}},
                               PlaceCase{"cancel_button", {338, 63, 58, 25}}}) {
        EXPECT_EQ(control<QWidget>(*dialog, c.control)->geometry(), c.pixels) << c.control;
    }
}

// Top and right edges are fixed. A label may reach further left to fit its caption but stays right
// of the colour button.
TEST_F(BarSettingsDialogTest, LabelsKeepTheirPlaceAndShowTheirWholeCaption) {
    open();
    const QRect color_button = control<QWidget>(*dialog, "colour_button")->geometry();
    for (const PlaceCase& c : {PlaceCase{"size_label", {111, 15, 95, 13}}, PlaceCase{"spacing_label", {111, 35, 95, 13}},
                               PlaceCase{"vertical_border_label", {111, 57, 95, 13}}, PlaceCase{"horizontal_border_label", {111, 77, 95, 13}}}) {
        SCOPED_TRACE(c.control);
        auto* label = control<QLabel>(*dialog, c.control);
        const QRect place = label->geometry();
        EXPECT_EQ(place.top(), c.pixels.top());
        EXPECT_EQ(place.right(), c.pixels.right());
        // Only widening to the left is allowed, which together with right alignment keeps the
        // caption ends lined up.
        EXPECT_LE(place.left(), c.pixels.left());
        EXPECT_GE(place.width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(place.height(), label->fontMetrics().height());
        EXPECT_GT(place.left(), color_button.right());
    }
}

TEST_F(BarSettingsDialogTest, CaptionsAreTheDialogsOwn) {
    open();
    EXPECT_EQ(control<QPushButton>(*dialog, "colour_button")->text(), "Color");
    EXPECT_EQ(control<QPushButton>(*dialog, "ok_button")->text(), "OK");
    EXPECT_EQ(control<QPushButton>(*dialog, "cancel_button")->text(), "Cancel");
    EXPECT_EQ(control<QLabel>(*dialog, "size_label")->text(), "Button Size:");
    EXPECT_EQ(control<QLabel>(*dialog, "spacing_label")->text(), "Button Spacing:");
    EXPECT_EQ(control<QLabel>(*dialog, "vertical_border_label")->text(), "Vertical Border:");
    EXPECT_EQ(control<QLabel>(*dialog, "horizontal_border_label")->text(), "Horizontal Border:");
    for (const char* label : {"size_label", "spacing_label", "vertical_border_label", "horizontal_border_label"})
        EXPECT_TRUE(control<QLabel>(*dialog, label)->alignment().testFlag(Qt::AlignRight)) << label;
}

// The window must be active before the focus widget can be checked.
TEST_F(BarSettingsDialogTest, OpensWithTheFocusOnOkAndEveryControlNamedForAScreenReader) {
    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(dialog->focusWidget(), control<QPushButton>(*dialog, "ok_button"));

    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.get())->text(QAccessible::Name), "Customize");
    const std::pair<const char*, const char*> scroll_bars[] = {{"size_scroll", "Button Size:"},
                                                               {"spacing_scroll", "Button Spacing:"},
                                                               {"vertical_border_scroll", "Vertical Border:"},
                                                               {"horizontal_border_scroll", "Horizontal Border:"}};
    // Each scroll bar takes its label's caption as its accessible name.
    for (const auto& [name, label] : scroll_bars)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QScrollBar>(*dialog, name))->text(QAccessible::Name), label)
            << name;
}

// The timer fires inside the modal loop of show_bar_settings_dialog, and the call returns only
// after OK has closed the dialog.
TEST(ShowBarSettingsDialog, IsModalAndReturnsWhenOkHasClosedIt) {
    AppState state;
    RecordingBar bar;
    QWidget owner;
    bool was_modal = false;
    // Setting a value before OK gives one trial, and OK then gives show_layout, which are the two
    // calls expected below.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        was_modal = modal->isModal();
        modal->findChild<QScrollBar*>(QStringLiteral("horizontal_border_scroll"))->setValue(30);
        modal->findChild<QPushButton*>(QStringLiteral("ok_button"))->click();
    });
    // The chooser is never asked, so it has no answers.
    ScriptedColourChooser unused;
    show_bar_settings_dialog(state, bar, unused, &owner);

    EXPECT_TRUE(was_modal);
    EXPECT_EQ(state.layout.horizontal_border, 30);
    EXPECT_THAT(bar.calls, ElementsAre("show_trial_layout", "show_layout"));
    // No modal widget is left once the call has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tavilune
