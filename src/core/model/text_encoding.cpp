/*
 * Checks whether bytes are well-formed UTF-8, converts Windows-1252 bytes to UTF-8, and counts or
 * cuts UTF-8 text by characters. line_as_utf8 ties the first two together: a valid line passes
 * through unchanged, and any other line is converted byte by byte. Counting and cutting rely only
 * on telling continuation bytes from lead bytes, so they expect valid UTF-8.
 */
#include "core/model/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavilune {

namespace {

// Code points of the bytes 0x80 ... 0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> windows1252_high_controls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Writes at most three bytes, which covers every value passed here: a byte below 0x100 or a table
// entry below U+10000. For example, 0xE9 gives C3 A9 and U+20AC gives E2 82 AC.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | code_point >> 6);
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code_point >> 12);
        out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code_point = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code_point = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code_point = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code_point = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            if (!is_continuation(bytes[i + k])) return false;
            code_point = code_point << 6 | (byte & 0x3F);
        }
        // The smallest code point per length rules out overlong forms: C0 80 decodes to 0, which
        // is below 0x80.
        if (code_point < smallest || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string utf8_from_windows1252(std::string_view bytes) {
    std::string out;
    // Each input byte becomes at most three output bytes, so the reservation only covers typical
    // text.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F)
            append_utf8(out, windows1252_high_controls[byte - 0x80]);
        else
            append_utf8(out, byte);
    }
    return out;
}

std::string line_as_utf8(std::string_view line) {
    if (is_valid_utf8(line)) return std::string(line);
    return utf8_from_windows1252(line);
}

std::size_t character_count(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !is_continuation(c); }));
}

std::string_view leading_characters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    // Stops at the lead byte of character number `count`, counted from zero, so the cut never
    // splits a character. For "aéb" with count 2, the loop stops at byte 3 and keeps "aé". A
    // shorter text comes back whole.
    for (std::size_t characters = 0; end < utf8.size(); ++end) {
        if (!is_continuation(utf8[end]) && characters++ == count) break;
    }
    return utf8.substr(0, end);
}

}  // namespace tavilune
