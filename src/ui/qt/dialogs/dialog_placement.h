#pragma once

#include "core/dialogs/dialog_position.h"

class QWidget;

namespace tavilune {

// Makes `dialog` open beside `anchor`, the window it is opened from, on the anchor's
// screen and wholly inside that screen's free area (dialog_position). The dialog is placed
// as it is shown, from the size it has then and the frame the window manager gave the last
// dialog like it, and once more when its own frame or size turns out otherwise; after that
// it stays where the user moves it. Call before showing it. The anchor may go first.
void open_beside(QWidget& dialog, const QWidget& anchor, Beside beside);

}  // namespace tavilune
