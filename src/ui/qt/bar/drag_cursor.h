#pragma once

#include <QCursor>

namespace tavilune {

// The drag handle's pointer: a red four-headed arrow with a white outline, hot spot at
// the crossing of its arms.
QCursor drag_cursor();

}  // namespace tavilune
