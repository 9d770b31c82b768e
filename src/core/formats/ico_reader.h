#pragma once

#include "core/formats/byte_view.h"
#include "core/model/icon_handle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavilune {

// An .ico or .cur file holds one icon in several sizes and depths: icon 0 is its image best
// suited to `side` x `side` pixels; any other number gives nothing.
IconHandle read_ico_icon(std::span<const std::uint8_t> file, int icon_number, int side);

// The images that the file's directory lists and that lie within the file, in directory
// order; none when the directory itself is broken.
std::vector<ByteView> ico_images(ByteView file);

}  // namespace tavilune
