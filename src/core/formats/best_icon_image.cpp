/*
 * Picks which of an icon's images to decode for a square of `side` pixels. images_to_try removes
 * duplicate and unreadable images, orders the rest by preference and caps their total pixels, and
 * best_icon_image returns the first that decodes, scaled to `side`.
 */
#include "core/formats/best_icon_image.h"

#include "core/icons/icon_fit.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tavilune {
namespace {

// Smaller sort keys come first.
auto sort_key(const IconImageInfo& image, int side) {
    const IconFit fit = IconFit::of_image(std::min(image.width, image.height), side);
    const bool too_small = fit.kind == IconFit::Kind::too_small;
    // Within the same fit key, a too-small image prefers the largest area and any other image the
    // smallest; ties prefer more bits per pixel.
    return std::make_tuple(fit.key(), too_small ? -image.area() : image.area(), -image.bits_per_pixel);
}

}  // namespace

std::vector<std::size_t> preference_order(const std::vector<IconImageInfo>& images, int side) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so equal keys keep the images' given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sort_key(images[a], side) < sort_key(images[b], side); });
    return order;
}

std::vector<ByteView> images_to_try(const std::vector<ByteView>& images, int side) {
    std::vector<ByteView> distinct;
    for (const ByteView& image : images) {
        const auto same_start = std::find_if(distinct.begin(), distinct.end(),
                                             [&](const ByteView& seen) { return seen.data() == image.data(); });
        // Views that start at the same byte are one image; the longest view of it is kept.
        if (same_start == distinct.end())
            distinct.push_back(image);
        else if (image.size() > same_start->size())
            *same_start = image;
    }
    std::vector<IconImageInfo> infos;
    std::vector<ByteView> readable;
    for (const ByteView& image : distinct)
        if (const auto info = probe_icon_image(image)) {
            infos.push_back(*info);
            readable.push_back(image);
        }
    std::vector<ByteView> chosen;
    std::uint64_t pixels = 0;
    for (std::size_t index : preference_order(infos, side)) {
        const auto area = static_cast<std::uint64_t>(infos[index].area());
        // continue, not break: a smaller image later in the order may still fit within the cap.
        if (pixels + area > max_pixels_tried_per_icon) continue;
        pixels += area;
        chosen.push_back(readable[index]);
    }
    return chosen;
}

IconHandle best_icon_image(const std::vector<ByteView>& images, int side) {
    for (const ByteView& image : images_to_try(images, side))
        if (const auto pixels = decode_icon_image(image))
            return std::make_shared<const IconImage>(scale_to_icon(*pixels, side));
    return {};
}

}  // namespace tavilune
