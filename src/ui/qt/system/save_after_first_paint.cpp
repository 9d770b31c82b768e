#include "ui/qt/system/save_after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tavilune {

SaveAfterFirstPaint::SaveAfterFirstPaint(QWidget& window, std::function<void()> save)
    : window_(window), save_(std::move(save)) {
    // The window's children paint it, often without the window itself.
    QCoreApplication::instance()->installEventFilter(this);
}

bool SaveAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: it runs once this paint has been drawn and sent to the screen.
        QMetaObject::invokeMethod(this, [this] { save_(); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace tavilune
