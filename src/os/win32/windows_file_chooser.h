#pragma once

#include "core/ports/choosers.h"
#include "os/win32/windows_api.h"

namespace tavilune {

// The system's open-file chooser (GetOpenFileNameW), modal over `owner`: only existing
// files, no read-only check box, and the process's current folder left as it was.
class WindowsFileChooser final : public FileChooser {
public:
    explicit WindowsFileChooser(HWND owner) : owner_(owner) {}

    // `start_folder` empty: where the system opens it.
    std::optional<std::string> choose_file(const std::string& title, const std::vector<FileFilter>& filters,
                                           const std::string& start_folder) override;

private:
    HWND owner_;
};

}  // namespace tavilune
