#pragma once

class QPainter;
class QRect;

namespace tavilune {

// The classic raised frame of a fixed dialog window, bar_frame_width pixels wide, just inside `outer`,
// in the system colours of the moment.
void paint_dialog_frame(QPainter& painter, const QRect& outer);

}  // namespace tavilune
