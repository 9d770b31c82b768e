#pragma once

#include <string>

namespace tavilune {

struct Slot;

// Makes `slot` open what was dropped on its button: a file, folder or desktop entry as
// "Browse..." would set it for the same file (command, name, start-in), a URL with its
// host as the name. The argument, icon file and icon number start afresh; the icon itself
// is for the caller to resolve.
void set_slot_to_dropped_item(Slot& slot, const std::string& item);

}  // namespace tavilune
