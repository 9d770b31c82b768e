/*
 * Chooses which image of an icon to show on a button. images_to_try merges slices that start at
 * the same byte and keeps the ones probe_icon_image can read. It then orders them by
 * preference_order and caps the total pixels to decode. best_icon_image decodes them in that order
 * and scales the first one that succeeds.
 */
#include "platform/icon_readers/best_icon_image.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tavilune {
namespace {

enum class Fit { exact, larger, smaller };

Fit fit_of(const IconImageInfo& image) {
    // Exact needs both sides equal to size, and larger needs both to be at least size, so 48 x 16
    // counts as smaller.
    if (image.width == IconImage::size && image.height == IconImage::size) return Fit::exact;
    return image.width >= IconImage::size && image.height >= IconImage::size ? Fit::larger : Fit::smaller;
}

// Smaller sort keys come first.
auto sort_key(const IconImageInfo& image) {
    const Fit fit = fit_of(image);
    // The tuple compares fit first in enum order, then area rising for exact and larger but
    // falling for smaller through the negation, then deeper colour first: 48 x 48 beats 256 x 256,
    // and 24 x 24 beats 16 x 16.
    return std::make_tuple(fit, fit == Fit::smaller ? -image.area() : image.area(), -image.bits_per_pixel);
}

}  // namespace

std::vector<std::size_t> preference_order(const std::vector<IconImageInfo>& images) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // stable_sort keeps the file order among equal keys.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sort_key(images[a]) < sort_key(images[b]); });
    return order;
}

std::vector<ByteView> images_to_try(const std::vector<ByteView>& images) {
    std::vector<ByteView> distinct;
    for (const ByteView& image : images) {
        // Slices that start at the same byte count as one image, and the longest claimed slice is
        // kept.
        const auto same_start = std::find_if(distinct.begin(), distinct.end(),
                                             [&](const ByteView& seen) { return seen.data() == image.data(); });
        if (same_start == distinct.end())
            distinct.push_back(image);
        else if (image.size() > same_start->size())
            *same_start = image;
    }
    std::vector<IconImageInfo> infos;
    std::vector<ByteView> readable;
    // Images the probe cannot read are dropped, and infos and readable stay aligned index for
    // index.
    for (const ByteView& image : distinct)
        if (const auto info = probe_icon_image(image)) {
            infos.push_back(*info);
            readable.push_back(image);
        }
    std::vector<ByteView> chosen;
    std::uint64_t pixels = 0;
    for (std::size_t index : preference_order(infos)) {
        const auto area = static_cast<std::uint64_t>(infos[index].area());
        // An image that would push the sum past max_pixels_tried_per_icon is skipped, but smaller
        // ones later in the order may still fit.
        if (pixels + area > max_pixels_tried_per_icon) continue;
        pixels += area;
        chosen.push_back(readable[index]);
    }
    return chosen;
}

IconHandle best_icon_image(const std::vector<ByteView>& images) {
    for (const ByteView& image : images_to_try(images))
        if (const auto pixels = decode_icon_image(image))
            return std::make_shared<const IconImage>(scale_to_icon(*pixels));
    return {};
}

}  // namespace tavilune
