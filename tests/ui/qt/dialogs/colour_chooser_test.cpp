/*
 * Checks that QtColourChooser opens Qt's own colour dialog at the colour it is given, returns the
 * colour accepted in it, returns nothing when the dialog is dismissed, and hides the custom colour
 * parts. Each test goes through choose_while. It queues the test's action before the chooser's
 * modal call starts, so the action runs once the dialog is up. The action must accept or reject
 * the dialog itself to end that call.
 */
#include "ui/qt/dialogs/colour_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tavilune {
namespace {

// Runs `act` on Qt's colour dialog once it is up, modal over the dialog that asked; what the
// chooser gives, as a colour (invalid: nothing).
QColor choose_while(QWidget&, const QColor& start, const std::function<void(QColorDialog&)>& act) {
    // A zero-delay timer fires only once the event loop runs again, which here is the chooser's
    // modal loop, so the dialog is already the active modal widget by then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    QtColourChooser chooser;
    const std::optional<Rgb> chosen = chooser.choose_colour(
        Rgb{static_cast<std::uint8_t>(start.red()), static_cast<std::uint8_t>(start.green()),
            static_cast<std::uint8_t>(start.blue())});
    // A rejected dialog yields no Rgb, which maps to a default QColor, and isValid reports false
    // for that.
    return chosen ? QColor(chosen->red, chosen->green, chosen->blue) : QColor();
}

TEST(QtColourChooser, StartsFromTheGivenColourAndReportsTheChosenOne) {
    QWidget owner;
    QColor shown_at_start;
    const QColor chosen = choose_while(owner, QColor(1, 2, 3), [&](QColorDialog& dialog) {
        shown_at_start = dialog.currentColor();
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.accept();
    });

    EXPECT_EQ(shown_at_start, QColor(1, 2, 3));
    EXPECT_EQ(chosen, QColor(255, 0, 0));
}

TEST(QtColourChooser, DismissedGivesNothing) {
    QWidget owner;
    const QColor chosen = choose_while(owner, QColor(1, 2, 3), [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.reject();
    });

    EXPECT_FALSE(chosen.isValid());
}

TEST(QtColourChooser, IsQtsOwnDialogWithoutTheCustomColours) {
    QWidget owner;
    choose_while(owner, QColor(1, 2, 3), [](QColorDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
        int custom_parts = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // Matching against the dialog's own translated strings keeps the test working in
            // whatever language Qt uses.
            if (label->text() != QColorDialog::tr("&Custom colors")) continue;
            ++custom_parts;
            EXPECT_FALSE(label->isVisible());
            ASSERT_NE(label->buddy(), nullptr);
            EXPECT_FALSE(label->buddy()->isVisible());
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() != QColorDialog::tr("&Add to Custom Colors")) continue;
            ++custom_parts;
            EXPECT_FALSE(button->isVisible());
        }
        // Exactly two parts are expected: the custom colours label, whose buddy must also be
        // hidden, and the add button.
        EXPECT_EQ(custom_parts, 2);
        dialog.reject();
    });
}

}  // namespace
}  // namespace tavilune
