/*
 * Tests conversion between colour text and ColourValue. Text is either &H hex or signed decimal,
 * both read as one 32-bit value. Plain colours run from 0 to 0xFFFFFF; system colours set
 * system_colour_flag with an index of 0 to 30 in the low bits, and anything else is rejected.
 * Decimal output writes the same 32 bits as a signed number, and RGB values keep red in the lowest
 * byte.
 */
#include "core/model/colour.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavilune {
namespace {

TEST(Colour, ParsesText) {
    struct Case {
        const char* text;
        std::optional<ColourValue> expected;
    };
    // Decimal and hex spell one 32-bit pattern: -2147483633 is 0x8000000F read as signed, so both
    // give button_face. Surrounding whitespace and a plus sign are allowed; inner spaces, other
    // prefixes, separators and fractions are not.
    const std::vector<Case> cases{
        {"&HC0C0C0", 0xC0C0C0},
        {"&hc0c0c0", 0xC0C0C0},
        {"&H8000000F", button_face},
        {"&h8000000f", button_face},
        {"-2147483633", button_face},
        {"  &H8000000F\t", button_face},
        {" 255 ", red},
        {"+255", red},
        {"0", 0},
        {"&H0", 0},
        {"&H000000000000FF", red},  // leading zeros are not significant
        {"16777215", 0xFFFFFF},
        {"&HFFFFFF", 0xFFFFFF},
        {"-2147483648", system_colour_flag},
        {"&H8000001E", system_colour_flag + 30},
        // Out of range.
        {"16777216", std::nullopt},
        {"&H1000000", std::nullopt},
        {"-1", std::nullopt},
        {"&HFFFFFFFF", std::nullopt},
        {"&H8000001F", std::nullopt},  // system colour 31
        {"-2147483617", std::nullopt},  // system colour 31 in decimal
        {"2147483663", std::nullopt},   // beyond 32 signed bits
        {"-2147483649", std::nullopt},
        {"&H100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        // Not a colour at all.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"&H", std::nullopt},
        {"&", std::nullopt},
        {"H80", std::nullopt},
        {"&HG0", std::nullopt},
        {"&H C0", std::nullopt},
        {"- 5", std::nullopt},
        {"-", std::nullopt},
        {"12.5", std::nullopt},
        {"1,000", std::nullopt},
        {"red", std::nullopt},
        {"&O17", std::nullopt},
        {"0x80", std::nullopt},
        {"255&", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_colour_text(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Colour, DecimalTextIsSigned32Bit) {
    EXPECT_EQ(colour_decimal_text(button_face), "-2147483633");
    EXPECT_EQ(colour_decimal_text(0xC0C0C0), "12632256");
    EXPECT_EQ(colour_decimal_text(0), "0");
    EXPECT_EQ(colour_decimal_text(system_colour_flag), "-2147483648");
    // Each value survives a write and a read back, including the highest system colour index, 30.
    for (ColourValue colour : {ColourValue{0}, ColourValue{0xFFFFFF}, button_face, tooltip_background, system_colour_flag + 30})
        EXPECT_EQ(parse_colour_text(colour_decimal_text(colour)), colour) << colour;
}

TEST(Colour, SystemColours) {
    EXPECT_TRUE(is_system_colour(button_face));
    EXPECT_EQ(system_colour_index(button_face), 15);
    EXPECT_EQ(system_colour_index(button_shadow), 16);
    EXPECT_EQ(system_colour_index(tooltip_background), 24);
    EXPECT_FALSE(is_system_colour(0xFFFFFF));
    EXPECT_FALSE(is_system_colour(black));
}

TEST(Colour, RgbIsRedPlus256GreenPlus65536Blue) {
    EXPECT_EQ(colour_from_rgb(Rgb{1, 2, 3}), 1u + 256u * 2 + 65536u * 3);
    EXPECT_EQ(colour_from_rgb(Rgb{255, 0, 0}), red);
    const Rgb grey = rgb_of(0xC0C0C0);
    EXPECT_EQ(grey.red, 0xC0);
    EXPECT_EQ(grey.green, 0xC0);
    EXPECT_EQ(grey.blue, 0xC0);
    // 0x123456 splits into red 0x56, green 0x34 and blue 0x12, the reverse of colour_from_rgb.
    const Rgb mixed = rgb_of(0x123456);
    EXPECT_EQ(mixed.red, 0x56);
    EXPECT_EQ(mixed.green, 0x34);
    EXPECT_EQ(mixed.blue, 0x12);
}

}  // namespace
}  // namespace tavilune
