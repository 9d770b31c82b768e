#pragma once

#include "core/ports/desktop_notices.h"

class QMessageBox;

namespace tavilune {

// Qt's bell, and a message box that does not block the bar.
class QtDesktopNotices final : public DesktopNotices {
public:
    void beep() override;
    void cannot_start(const std::string& command, const std::string& reason) override;
};

// Shows, without waiting for it, the message box naming `command` and `reason`; it deletes
// itself when closed.
QMessageBox* show_cannot_start_message(const std::string& command, const std::string& reason);

}  // namespace tavilune
