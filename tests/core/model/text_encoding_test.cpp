/*
 * Tests the text encoding helpers. is_valid_utf8 checks for well-formed UTF-8,
 * utf8_from_windows1252 converts each byte of a Windows-1252 string, and line_as_utf8 keeps a
 * whole line or converts it whole. leading_characters cuts a prefix by characters rather than
 * bytes.
 */
#include "core/model/text_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavilune {
namespace {

TEST(TextEncoding, RecognisesWellFormedUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The check is strict. Overlong forms, surrogate code points, code points past U+10FFFF,
    // five-byte leads, lone continuation bytes and a sequence cut short are all rejected.
    const std::vector<Case> cases{
        {"ascii", "C:\\Program Files\\x.exe", true},
        {"empty", "", true},
        {"two bytes", "Caf\xC3\xA9", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"latin-1 byte", "Caf\xE9", false},
        {"lone continuation", "\x80", false},
        {"cut short", "\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.name;
}

TEST(TextEncoding, Windows1252BecomesUtf8) {
    EXPECT_EQ(utf8_from_windows1252("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(utf8_from_windows1252("\x80"), "\xE2\x82\xAC");           // euro sign
    EXPECT_EQ(utf8_from_windows1252("\x9F"), "\xC5\xB8");               // Y with diaeresis
    // A byte with no Windows-1252 character is carried over as the code point of the same value,
    // here C2 81.
    EXPECT_EQ(utf8_from_windows1252("\x81"), "\xC2\x81");               // unassigned
    EXPECT_EQ(utf8_from_windows1252("\xFF"), "\xC3\xBF");
    EXPECT_EQ(utf8_from_windows1252("plain"), "plain");
    // All 256 byte values must convert to valid UTF-8, so no input byte can make a converted line
    // invalid.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_TRUE(is_valid_utf8(utf8_from_windows1252(std::string(1, static_cast<char>(byte))))) << byte;
}

// In C3 A9 E9 the last byte starts a three-byte sequence with nothing after it, so the line fails
// the check. Every byte is then converted on its own: C3 to C3 83, A9 to C2 A9 and E9 to C3 A9.
TEST(TextEncoding, LineKeptWhenUtf8) {
    EXPECT_EQ(line_as_utf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(line_as_utf8("Caf\xE9"), "Caf\xC3\xA9");
    // One stray byte makes the whole line Windows-1252.
    EXPECT_EQ(line_as_utf8("\xC3\xA9\xE9"), "\xC3\x83\xC2\xA9\xC3\xA9");
}

TEST(TextEncoding, LeadingCharactersCutBetweenCharacters) {
    const struct {
        std::string_view text;
        std::size_t count;
        std::string_view expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 0, ""},
        {"abc", 3, "abc"},
        {"abc", 5, "abc"},
        {"a\xC3\xA9z", 2, "a\xC3\xA9"},                  // a two-byte character stays whole
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},  // so does a three-byte one
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
    };
    // count is in characters, so a cut never splits a multibyte character. A count past the end
    // gives the whole text and zero gives an empty one.
    for (const auto& c : cases) EXPECT_EQ(leading_characters(c.text, c.count), c.expected) << c.text << " " << c.count;
}

}  // namespace
}  // namespace tavilune
