#include "core/dialogs/application_names.h"

#include <algorithm>
#include <array>
#include <string>

namespace tavilune {

namespace {

// The next code point of UTF-8 text at `at`, moving past it; a byte that begins no
// well-formed sequence stands for itself.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length <= 1 || at + length > text.size()) {
        ++at;
        return lead;
    }
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        code_point = (code_point << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return code_point;
}

// À to ÿ without their accents, in small letters; 0 for the signs among them (× and ÷) and
// for thorn, which is no accented letter.
constexpr std::array<char, 64> latin1_letters{
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   's',
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y'};

char32_t folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
    if (c >= 0xC0 && c <= 0xFF && latin1_letters[c - 0xC0] != 0) return static_cast<char32_t>(latin1_letters[c - 0xC0]);
    if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;  // Greek, Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;                                   // Ѐ to Џ
    return c;
}

std::u32string folded_text(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) out += folded(next_code_point(text, at));
    return out;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// <0, 0 or >0 as the run of digits starting at `a` is less than, equal to or greater than
// the one at `b` by number; both move past their runs.
int compare_numbers(const std::u32string& x, std::size_t& a, const std::u32string& y, std::size_t& b) {
    const auto run = [](const std::u32string& text, std::size_t& at) {
        while (at < text.size() && text[at] == U'0' && at + 1 < text.size() && is_digit(text[at + 1])) ++at;
        const std::size_t start = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        return std::u32string_view(text).substr(start, at - start);
    };
    const std::u32string_view first = run(x, a);
    const std::u32string_view second = run(y, b);
    if (first.size() != second.size()) return first.size() < second.size() ? -1 : 1;
    return first.compare(second);
}

int compare_folded(const std::u32string& x, const std::u32string& y) {
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < x.size() && b < y.size()) {
        if (is_digit(x[a]) && is_digit(y[b])) {
            if (const int numbers = compare_numbers(x, a, y, b); numbers != 0) return numbers;
            continue;
        }
        if (x[a] != y[b]) return x[a] < y[b] ? -1 : 1;
        ++a;
        ++b;
    }
    return (a < x.size()) - (b < y.size());
}

}  // namespace

bool comes_before(std::string_view name, std::string_view other) {
    const int folded_order = compare_folded(folded_text(name), folded_text(other));
    return folded_order != 0 ? folded_order < 0 : name < other;
}

std::vector<std::size_t> names_holding(const std::vector<std::string_view>& names, std::string_view typed) {
    const std::u32string wanted = folded_text(typed);
    std::vector<std::size_t> starting;
    std::vector<std::size_t> holding;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = folded_text(names[i]).find(wanted);
        if (at == 0)
            starting.push_back(i);
        else if (at != std::u32string::npos)
            holding.push_back(i);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    return starting;
}

}  // namespace tavilune
