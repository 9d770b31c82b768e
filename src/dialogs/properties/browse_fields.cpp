#include "dialogs/properties/browse_fields.h"

#include "icons/file_kinds.h"
#include "platform/files/desktop_entry.h"

#include <algorithm>

namespace tavilune {

namespace {

// Lengths count characters, not bytes: a character begins at every byte that does not
// continue a UTF-8 sequence, so no cut falls inside one.
bool begins_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

long character_count(const std::string& text) {
    return static_cast<long>(std::count_if(text.begin(), text.end(), begins_character));
}

std::string first_characters(const std::string& text, long count) {
    std::size_t end = 0;
    for (long seen = 0; end < text.size(); ++end) {
        if (begins_character(text[end]) && seen++ == count) break;
    }
    return text.substr(0, end);
}

// The entry's Name=, made a single line for the one-line Name field.
std::optional<std::string> desktop_entry_name(const std::string& file_name) {
    const auto entry = read_desktop_entry(file_name);
    if (!entry || !entry->name) return std::nullopt;
    std::string name = *entry->name;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return name;
}

// Cutting the last four characters serves names like "notepad.exe".
constexpr long extension_length = 4;

}  // namespace

BrowseFields browse_fields(const std::string& file_name) {
    BrowseFields fields;
    fields.command = file_name;
    const std::string file_title = file_name.substr(file_name.rfind('/') + 1);

    const long directory_length = character_count(file_name) - character_count(file_title) - 1;
    if (directory_length < 0) return fields;
    fields.start_in = first_characters(file_name, directory_length);

    if (is_desktop_entry_file(file_title)) {
        fields.name = desktop_entry_name(file_name);
        if (fields.name) return fields;
    }
    const long name_length = character_count(file_title) - extension_length;
    if (name_length < 0) return fields;
    fields.name = first_characters(file_title, name_length);
    return fields;
}

}  // namespace tavilune
