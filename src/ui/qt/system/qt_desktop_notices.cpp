/*
 * Turns the core's notices into Qt's bell and into non-modal warning boxes placed beside the bar,
 * so the event loop never waits on them.
 */
#include "ui/qt/system/qt_desktop_notices.h"

#include "core/launch/cannot_start_message.h"
#include "core/model/application_title.h"
#include "ui/qt/dialogs/dialog_placement.h"

#include <QApplication>
#include <QMessageBox>

namespace tavilune {

void QtDesktopNotices::beep() { QApplication::beep(); }

void QtDesktopNotices::cannot_start(const std::string& command, const std::string& reason) {
    show_cannot_start_message(command, reason, bar_);
}

// bar_ is a QPointer, so once the bar is destroyed it reads as null and messages open without
// placement.
void QtDesktopNotices::open_messages_beside(const QWidget& bar) { bar_ = &bar; }

QMessageBox* show_warning_without_waiting(const std::string& text, const QWidget* bar) {
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(application_title), QString::fromStdString(text),
                                QMessageBox::Ok);
    // The box frees itself on close, so the returned pointer must not be kept past that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    if (bar != nullptr) open_beside(*box, *bar, Beside::above_or_below);
    box->show();
    return box;
}

QMessageBox* show_cannot_start_message(const std::string& command, const std::string& reason, const QWidget* bar) {
    return show_warning_without_waiting(cannot_start_message(command, reason), bar);
}

}  // namespace tavilune
