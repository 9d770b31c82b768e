#pragma once

#include <string>

namespace tavilune {

// What only the window system can do for the shell: the bell, and telling the user that
// a command could not be started without holding up the bar.
class DesktopNotices {
public:
    virtual ~DesktopNotices() = default;
    virtual void beep() = 0;
    virtual void cannot_start(const std::string& command, const std::string& reason) = 0;
};

}  // namespace tavilune
