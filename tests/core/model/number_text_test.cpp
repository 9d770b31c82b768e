/*
 * Tests reading and writing of int16 settings lines and of bar positions in twips. Int16 text
 * allows surrounding whitespace, one sign and leading zeros, and rejects anything out of range or
 * not plain decimal. Positions take a decimal fraction but no exponent, hex, infinity or NaN.
 * Out-of-range positions are clamped to plus or minus position_limit_twips rather than rejected.
 */
#include "core/model/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavilune {
namespace {

TEST(NumberText, Int16Lines) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> expected;
    };
    const std::vector<Case> cases{
        {"0", 0},           {"53", 53},         {" 53 ", 53},       {"\t53\t", 53},    {"-7", -7},
        {"+7", 7},          {"007", 7},         {"-0", 0},          {"32767", 32767},  {"-32768", -32768},
        {"32768", std::nullopt},  {"-32769", std::nullopt},  {"40000", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"-", std::nullopt}, {"+", std::nullopt}, {"5.0", std::nullopt}, {"5.", std::nullopt},
        {"1,000", std::nullopt}, {"1 000", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt},
        {"&H10", std::nullopt}, {"1e3", std::nullopt}, {"--1", std::nullopt}, {"- 1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_int16_text(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, Int16TextReadsBack) {
    // The extremes of both signs, and -1, survive int16_text and parse back unchanged.
    for (std::int16_t value : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{32767}, std::int16_t{-32768}}) {
        EXPECT_EQ(parse_int16_text(int16_text(value)), value);
    }
    EXPECT_EQ(int16_text(-12), "-12");
}

TEST(NumberText, PositionLines) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // Either side of the point may be empty but not both: "3." and ".5" read, while "." and "-."
    // do not. A value beyond the limit, even one fifty digits long, gives the limit with its sign.
    const std::vector<Case> cases{
        {"135", 135.0f},      {" 2400 ", 2400.0f}, {"-12.5", -12.5f},   {"+3", 3.0f},     {"3.", 3.0f},
        {".5", 0.5f},         {"-.5", -0.5f},      {"0.25", 0.25f},     {"-0", 0.0f},
        {"491505", position_limit_twips},
        {"9999999", position_limit_twips},
        {"-99999999999999999999999999999999999999999999999999", -position_limit_twips},
        {"", std::nullopt},   {".", std::nullopt},  {"-", std::nullopt}, {"-.", std::nullopt},
        {"1.2.3", std::nullopt}, {"1,5", std::nullopt}, {"1e3", std::nullopt}, {"12 0", std::nullopt},
        {"abc", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_position_text(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, PositionWrittenAsWholeTwips) {
    struct Case {
        float twips;
        const char* text;
    };
    // Output rounds to the nearest whole twip and clamps to the same limit. -0.4 rounds to zero
    // and is written "0" with no sign.
    const std::vector<Case> cases{
        {135, "135"},  {2400, "2400"}, {-150, "-150"}, {135.4f, "135"}, {135.6f, "136"},
        {-0.4f, "0"},  {1e9f, "491505"}, {-1e9f, "-491505"},
    };
    for (const Case& c : cases) EXPECT_EQ(position_text(c.twips), c.text) << c.twips;
}

}  // namespace
}  // namespace tavilune
