/*
 * Builds the drag handle's cursor from the shared cursor art, turned into a pixmap, with its hot
 * spot at drag_cursor_hot_spot.
 */
#include "ui/qt/bar/drag_cursor.h"

#include "core/bar/drag_cursor_art.h"
#include "ui/qt/system/icon_qimage.h"

#include <QPixmap>

namespace tavilune {

QCursor drag_cursor() {
    return QCursor(QPixmap::fromImage(to_qimage(drag_cursor_art())), drag_cursor_hot_spot.x, drag_cursor_hot_spot.y);
}

}  // namespace tavilune
