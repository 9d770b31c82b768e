/*
 * Derives the browsed fields by measuring the title in `path` and cutting those character counts
 * from `lowered_path` for the folder and from the title for the name.
 */
#include "core/dialogs/windows_browsed_fields.h"

#include "core/model/text_encoding.h"

#include <cstddef>

namespace tavilune {

namespace {

std::ptrdiff_t characters_in(std::string_view utf8) { return static_cast<std::ptrdiff_t>(character_count(utf8)); }

// The file's name without its folder; Windows takes "/" for "\" too.
std::string_view title_of(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

BrowsedFields windows_browsed_fields(const std::string& path, const std::string& lowered_path) {
    BrowsedFields fields{lowered_path, std::nullopt, std::nullopt};
    const std::string_view title = title_of(path);
    // For "C:\Apps\Tool.exe", 16 - 8 - 1 = 7 gives start-in "c:\apps"; with no separator the title
    // is the whole path and the result is -1.
    const std::ptrdiff_t folder_length = characters_in(path) - characters_in(title) - 1;
    if (folder_length < 0) return fields;
    fields.start_in = std::string(leading_characters(lowered_path, static_cast<std::size_t>(folder_length)));
    const std::ptrdiff_t name_length = characters_in(title) - 4;
    if (name_length < 0) return fields;
    // "Tool.exe" gives 8 - 4 = 4 characters, "Tool"; the title comes from `path`, so the name
    // keeps its case.
    fields.name = std::string(leading_characters(title, static_cast<std::size_t>(name_length)));
    return fields;
}

Slot slot_of_browsed_fields(const BrowsedFields& fields) {
    Slot slot;
    slot.command = fields.command;
    slot.start_in = fields.start_in.value_or("");
    slot.name = fields.name.value_or("");
    return slot;
}

}  // namespace tavilune
