#pragma once

#include "core/ports/desktop_notices.h"

#include <string>

namespace tavilune {

// The desktop's warning sound, and a message box that does not hold up the bar: it shows from
// a thread of its own and goes when the user closes it.
class WindowsNotices final : public DesktopNotices {
public:
    void beep() override;
    void cannot_start(const std::string& command, const std::string& reason) override;
};

// A warning with `text` in a message box that does not hold up the bar, as above.
void show_warning_without_waiting(const std::string& text);

}  // namespace tavilune
