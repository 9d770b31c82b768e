/*
 * Decides what a button dragged off the bar hands to the drop target, from its command alone.
 */
#include "desktop/xdg/carried_item.h"

#include "core/icons/file_kinds.h"
#include "core/model/slot_table.h"

#include <sys/stat.h>

namespace tavilune {

std::optional<CarriedItem> carried_item(const Slot& slot) {
    const std::string& command = slot.command;
    if (is_url(command)) return CarriedItem{CarriedItem::Kind::url, command};
    struct stat info {};
    // Only an absolute path that stat finds counts; a NUL would cut the path short for stat.
    if (command.empty() || command.front() != '/' || command.find('\0') != std::string::npos ||
        stat(command.c_str(), &info) != 0)
        return std::nullopt;
    const bool entry = S_ISREG(info.st_mode) && is_desktop_entry_file(command);
    return CarriedItem{entry ? CarriedItem::Kind::desktop_entry : CarriedItem::Kind::file, command};
}

}  // namespace tavilune
