/*
 * Scales an ARGB image to a side x side icon with a box filter. Each target pixel averages the
 * source pixels it covers, weighted by overlap and alpha.
 */
#include "core/formats/pixels.h"

#include <algorithm>

namespace tavilune {
namespace {

// Source span covered by target pixel `target`, in 1/side-ths of a source pixel.
struct Span {
    // Source pixel i spans [i*side, (i+1)*side) in the same units, so all the arithmetic stays in
    // whole numbers.
    std::uint64_t begin;
    std::uint64_t end;
};

// With a width of 3 and a side of 2, target 0 covers [0,3): it takes 2 units of source 0 and 1
// unit of source 1.
Span covered(int target, int source_length) {
    return {static_cast<std::uint64_t>(target) * static_cast<std::uint64_t>(source_length),
            static_cast<std::uint64_t>(target + 1) * static_cast<std::uint64_t>(source_length)};
}

std::uint64_t overlap(const Span& span, std::uint64_t source_index, std::uint64_t side) {
    const std::uint64_t begin = std::max(span.begin, source_index * side);
    const std::uint64_t end = std::min(span.end, (source_index + 1) * side);
    return end > begin ? end - begin : 0;
}

// Colours are weighted by alpha, so transparent pixels add no colour. Alpha is divided by the
// total weight and colour by the total alpha weight.
std::uint32_t average(const Pixels& image, const Span& across, const Span& down, std::uint64_t side) {
    std::uint64_t weight_sum = 0;
    std::uint64_t alpha_sum = 0;
    std::uint64_t red_sum = 0;
    std::uint64_t green_sum = 0;
    std::uint64_t blue_sum = 0;
    for (std::uint64_t y = down.begin / side; y * side < down.end; ++y) {
        const std::uint64_t weight_y = overlap(down, y, side);
        for (std::uint64_t x = across.begin / side; x * side < across.end; ++x) {
            const std::uint64_t weight = weight_y * overlap(across, x, side);
            const std::uint32_t pixel = image.argb[y * static_cast<std::uint64_t>(image.width) + x];
            const std::uint64_t alpha_weight = weight * (pixel >> 24);
            weight_sum += weight;
            alpha_sum += alpha_weight;
            red_sum += alpha_weight * ((pixel >> 16) & 0xFF);
            green_sum += alpha_weight * ((pixel >> 8) & 0xFF);
            blue_sum += alpha_weight * (pixel & 0xFF);
        }
    }
    // A span that is fully transparent gives 0, which also avoids dividing by zero.
    if (alpha_sum == 0) return 0;
    const auto rounded = [](std::uint64_t sum, std::uint64_t divisor) { return (sum + divisor / 2) / divisor; };
    const std::uint64_t alpha = rounded(alpha_sum, weight_sum);
    return static_cast<std::uint32_t>(alpha << 24 | rounded(red_sum, alpha_sum) << 16 |
                                      rounded(green_sum, alpha_sum) << 8 | rounded(blue_sum, alpha_sum));
}

}  // namespace

IconImage scale_to_icon(const Pixels& image, int side) {
    IconImage icon(side);
    // An empty source leaves the icon as it was constructed.
    if (image.width <= 0 || image.height <= 0) return icon;
    // At the same size there is no filtering, and the pixels are copied unchanged.
    if (image.width == side && image.height == side) {
        std::copy(image.argb.begin(), image.argb.end(), icon.argb.begin());
        return icon;
    }
    const auto unit = static_cast<std::uint64_t>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            icon.pixel(x, y) = average(image, covered(x, image.width), covered(y, image.height), unit);
    return icon;
}

}  // namespace tavilune
