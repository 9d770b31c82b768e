#pragma once

#include <string>
#include <string_view>

namespace tavilune {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes that code page leaves unassigned become
// the C1 controls of the same number, as Windows itself converts them.
std::string utf8_from_windows1252(std::string_view bytes);

// The line as UTF-8: kept when it already is, otherwise read as Windows-1252, the code
// page of files written by the Windows version of the program.
std::string line_as_utf8(std::string_view line);

// How many characters a UTF-8 text holds: every byte but a continuation byte begins one.
std::size_t character_count(std::string_view utf8);

// The first `count` characters of a UTF-8 text, cut between characters: how much of a text
// of any length a label or a field shows, so that none of them lays out megabytes.
std::string_view leading_characters(std::string_view utf8, std::size_t count);

}  // namespace tavilune
