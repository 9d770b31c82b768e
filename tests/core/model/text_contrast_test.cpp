/*
 * Checks that readable_text_colour picks black or white text for a background, whichever contrasts
 * more with it. It uses named colours and two greys on either side of the level where both
 * contrast equally.
 */
#include "core/model/text_contrast.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(ReadableTextColour, TakesWhicheverOfBlackAndWhiteContrastsMore) {
    const struct {
        const char* name;
        Rgb background;
        ColourValue text;
    } cases[] = {
        {"navy", {0, 0, 128}, white},          {"black", {0, 0, 0}, white},
        {"pure blue", {0, 0, 255}, white},     {"dark red", {128, 0, 0}, white},
        {"purple", {128, 0, 128}, white},      {"dark grey", {64, 64, 64}, white},
        {"white", {255, 255, 255}, black},     {"yellow", {255, 255, 0}, black},
        {"pure red", {255, 0, 0}, black},      {"pure green", {0, 255, 0}, black},
        {"button face", {192, 192, 192}, black}, {"middle grey", {128, 128, 128}, black},
        // Either side of the luminance where both contrast equally (about 0.179).
        {"grey 117", {117, 117, 117}, white},  {"grey 119", {119, 119, 119}, black},
    };
    // Grey 117 getting white and grey 119 getting black puts the switch between those two levels.
    for (const auto& c : cases) EXPECT_EQ(readable_text_colour(c.background), c.text) << c.name;
}

}  // namespace
}  // namespace tavilune
