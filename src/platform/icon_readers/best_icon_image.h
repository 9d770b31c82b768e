#pragma once

#include "model/icon_handle.h"
#include "platform/icon_readers/byte_view.h"
#include "platform/icon_readers/icon_image.h"

#include <cstddef>
#include <vector>

namespace tavilune {

// The order in which to try an icon's images for a 32 x 32 button: an exact 32 x 32 with
// the deepest colour first, then the smallest larger ones, then the largest smaller ones;
// among equals, the deeper colour, then the earlier image.
std::vector<std::size_t> preference_order(const std::vector<IconImageInfo>& images);

// Icons hold a handful of images; a file claiming more is cut short here so that a
// crafted one cannot make the readers decode the same image thousands of times.
inline constexpr std::size_t max_images_per_icon = 256;

// The first image in that order that decodes, fitted to 32 x 32; empty when none does.
IconHandle best_icon_image(const std::vector<ByteView>& images);

}  // namespace tavilune
