/*
 * Picks each slot's icon by trying its sources through the extractor in a fixed order, and builds
 * the path of the program's own executable, the last named file tried.
 */
#include "core/icons/resolve_icon.h"


namespace tavilune {

IconHandle resolve_icon(IconExtractor& extractor, const std::string& icon_file, const std::string& command,
                        std::int16_t icon_number, const std::string& own_executable) {
    IconHandle icon;
    if (extractor.names_icon_source(icon_file)) icon = extractor.extract(icon_file, icon_number);
    // The command is tried at icon 0, not at the slot's icon number, and only names the extractor
    // accepts as icon sources are tried at all.
    if (!icon && extractor.names_icon_source(command)) icon = extractor.extract(command, 0);
    if (!icon) icon = extractor.extract(generic_program_file, 0);
    if (!icon) icon = extractor.extract(own_executable, 0);
    if (icon) return icon;
    return extractor.extract("", 0);
}

void resolve_all_icons(IconExtractor& extractor, SlotTable& slot_table, const std::string& own_executable) {
    for (Slot& slot : slot_table)
        if (!is_empty(slot))
            slot.icon_handle =
                resolve_icon(extractor, slot.icon_file, slot.command, slot.icon_number, own_executable);
}

std::string own_executable_path(const std::string& app_dir, const std::string& program_file_name) {
    // Plain concatenation, so app_dir must already end in its separator.
    return app_dir + program_file_name;
}

}  // namespace tavilune
