/*
 * Parses and prints numbers kept as text: 16-bit integers, and bar positions in twips, after
 * trimming spaces and tabs. Both parsers take one optional sign, then digits only. They stop early
 * once the value passes its limit, so long digit strings cannot overflow.
 */
#include "core/model/number_text.h"

#include "core/model/trimmed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavilune {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes a leading sign off the text; true when it was a minus.
bool take_sign(std::string_view& text) {
    if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) { return trimmed(text, " \t"); }

std::optional<int> hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::int16_t> parse_int16_text(std::string_view text) {
    text = trim_blanks(text);
    const bool negative = take_sign(text);
    if (text.empty()) return std::nullopt;
    // 32768 is one past the int16 maximum, so the magnitude of -32768 fits; a positive 32768 is
    // rejected below.
    constexpr int limit = -std::numeric_limits<std::int16_t>::min();
    int magnitude = 0;
    for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    const int value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string int16_text(std::int16_t value) { return std::to_string(value); }

std::optional<float> parse_position_text(std::string_view text) {
    text = trim_blanks(text);
    const bool negative = take_sign(text);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Accepts "12", "12." and ".5"; a bare point, a bare sign or nothing at all is rejected. Only
    // the first point splits, so a second one fails the digit check.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!std::all_of(whole.begin(), whole.end(), is_digit) || !std::all_of(fraction.begin(), fraction.end(), is_digit))
        return std::nullopt;

    // Once past the limit, more digits change nothing but the clamp.
    double magnitude = 0;
    for (char c : whole) {
        if (magnitude > position_limit_twips) break;
        magnitude = magnitude * 10 + (c - '0');
    }
    double scale = 0.1;
    // Digits past the ninth are ignored.
    for (char c : fraction.substr(0, 9)) {
        magnitude += (c - '0') * scale;
        scale /= 10;
    }
    magnitude = std::min(magnitude, static_cast<double>(position_limit_twips));
    // The clamp applies to the magnitude, so negative text is limited to -position_limit_twips.
    return static_cast<float>(negative ? -magnitude : magnitude);
}

std::string position_text(float twips) {
    if (!std::isfinite(twips)) twips = 0;
    // A non-finite value becomes 0, then the clamp, then rounding to nearest even in the default
    // mode: 135.5 prints as 136 and 134.5 as 134.
    const float whole = std::nearbyint(std::clamp(twips, -position_limit_twips, position_limit_twips));
    return std::to_string(static_cast<long>(whole));
}

}  // namespace tavilune
