#pragma once

#include "core/ports/desktop_notices.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace tavilune {

// Qt's bell, and a message box that does not block the bar.
class QtDesktopNotices final : public DesktopNotices {
public:
    void beep() override;
    void cannot_start(const std::string& command, const std::string& reason) override;
    // The messages open beside `bar` from now on.
    void open_messages_beside(const QWidget& bar);

private:
    QPointer<const QWidget> bar_;
};

// Shows, without waiting for it, a warning with `text`, beside `bar` when one is given; it
// deletes itself when closed.
QMessageBox* show_warning_without_waiting(const std::string& text, const QWidget* bar = nullptr);

// The same with the message naming `command` and `reason`.
QMessageBox* show_cannot_start_message(const std::string& command, const std::string& reason,
                                       const QWidget* bar = nullptr);

}  // namespace tavilune
