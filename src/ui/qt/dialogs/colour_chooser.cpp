#include "ui/qt/dialogs/colour_chooser.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

namespace tavilune {

namespace {

// Qt offers no option to leave out the custom colours, so its widgets are found by the
// texts Qt itself gives them; should a Qt version name them differently, they stay.
void hide_custom_colours(QColorDialog& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() != QColorDialog::tr("&Custom colors")) continue;
        label->hide();
        if (QWidget* colour_wells = label->buddy()) colour_wells->hide();
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QColorDialog::tr("&Add to Custom Colors")) button->hide();
    }
}

}  // namespace

std::optional<Rgb> QtColourChooser::choose_colour(Rgb start) {
    // Qt's own dialog rather than the desktop's, which may offer custom colours.
    QColorDialog dialog(QApplication::activeModalWidget());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(QColor(start.red, start.green, start.blue));
    hide_custom_colours(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
}

}  // namespace tavilune
