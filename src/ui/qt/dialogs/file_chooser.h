#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tavilune {

// Asks the user for a file, beginning in `start_folder`; nothing when the chooser is dismissed.
using FileChooser = std::function<std::optional<std::string>(QWidget* parent, const std::string& start_folder)>;

// The open-file chooser of "Browse...", titled "Select Application".
std::optional<std::string> choose_application_file(QWidget* parent, const std::string& start_folder);

}  // namespace tavilune
