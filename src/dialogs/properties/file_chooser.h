#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tavilune {

// Asks the user for a file; nothing when the chooser is dismissed.
using FileChooser = std::function<std::optional<std::string>(QWidget* parent)>;

// The open-file chooser of "Browse...", titled "Select Application".
std::optional<std::string> choose_application_file(QWidget* parent);

}  // namespace tavilune
