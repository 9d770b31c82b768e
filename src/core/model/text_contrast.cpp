#include "core/model/text_contrast.h"

#include <cmath>

namespace tavilune {

namespace {

double linear_channel(std::uint8_t value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relative_luminance(Rgb colour) {
    return 0.2126 * linear_channel(colour.red) + 0.7152 * linear_channel(colour.green) +
           0.0722 * linear_channel(colour.blue);
}

// The ratio of the lighter colour's luminance to the darker's, each with the flare of 0.05.
double contrast_ratio(double lighter, double darker) { return (lighter + 0.05) / (darker + 0.05); }

}  // namespace

ColourValue readable_text_colour(Rgb background) {
    const double luminance = relative_luminance(background);
    return contrast_ratio(luminance, 0.0) >= contrast_ratio(1.0, luminance) ? black : white;
}

}  // namespace tavilune
