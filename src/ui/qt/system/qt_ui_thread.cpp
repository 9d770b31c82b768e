/*
 * Runs each posted task later on receiver_'s thread through a queued call.
 */
#include "ui/qt/system/qt_ui_thread.h"

#include <QMetaObject>

#include <utility>

namespace tavilune {

void QtUiThread::post(std::function<void()> task) {
    QMetaObject::invokeMethod(&receiver_, std::move(task), Qt::QueuedConnection);
}

}  // namespace tavilune
