#include "platform/icon_cache/save_after_first_paint.h"

#include <QEvent>
#include <QWidget>

namespace tavilune {

SaveAfterFirstPaint::SaveAfterFirstPaint(QWidget& window, std::function<void()> save)
    : window_(window), save_(std::move(save)) {
    window_.installEventFilter(this);
}

bool SaveAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        // Queued: it runs once this paint has been drawn and sent to the screen.
        QMetaObject::invokeMethod(this, [this] { save_(); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace tavilune
