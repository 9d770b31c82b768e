#pragma once

#include "core/formats/byte_view.h"
#include "core/formats/icon_image.h"
#include "core/model/icon_handle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavilune {

// The order in which to try an icon's images for an icon of `side` x `side` pixels: the
// smallest at least that large first (an exact fit before larger ones), then the largest of
// the smaller ones; among equals, the deeper colour, then the earlier image.
std::vector<std::size_t> preference_order(const std::vector<IconImageInfo>& images, int side);

// Icons hold a handful of images; a file claiming more is cut short here.
inline constexpr std::size_t max_images_per_icon = 256;

// The images tried for one icon add up to no more pixels than this: a file full of large
// images that fail to decode costs no more than four of the largest.
inline constexpr std::uint64_t max_pixels_tried_per_icon = 4 * max_icon_side * max_icon_side;

// The images worth decoding, in preference order: those whose headers the readers take,
// each once (entries that start at the same byte are one image, read with the longest of
// their sizes, so that an image that failed is never decoded again), and no more than
// max_pixels_tried_per_icon in all.
std::vector<ByteView> images_to_try(const std::vector<ByteView>& images, int side);

// The first of those that decodes, fitted to `side` x `side`; empty when none does.
IconHandle best_icon_image(const std::vector<ByteView>& images, int side);

}  // namespace tavilune
