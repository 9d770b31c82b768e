#pragma once

#include <optional>
#include <string>

namespace tavilune {

struct Slot;

// What a button carried off the bar gives a file manager or the desktop it is dropped on.
struct CarriedItem {
    enum class Kind {
        desktop_entry,  // offered to be copied: the launcher becomes the target's own
        file,           // a program, document or folder: offered to be linked to
        url,            // what the button opens on the web: the target makes a link of it
    };
    Kind kind;
    std::string location;  // a full path, or the URL
};

// What the slot's command names: an existing file by its full path, or a URL; nothing for
// any other command (a bare program name, a missing file), which the button keeps to
// itself.
std::optional<CarriedItem> carried_item(const Slot& slot);

}  // namespace tavilune
