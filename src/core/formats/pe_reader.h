#pragma once

#include "core/formats/byte_view.h"
#include "core/model/icon_handle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavilune {

// A Windows program or library (PE32 or PE32+). Icon n >= 0 is the n-th icon group in
// resource-directory order; a negative n names the group whose resource ID is -n. Of the
// group, the image best suited to `side` x `side` pixels.
IconHandle read_pe_icon(std::span<const std::uint8_t> file, int icon_number, int side);

// Whether the file is a PE32 or PE32+ program or library: "MZ", and the "PE" signature where
// the MZ header points. An older (16-bit NE) program or icon library is not.
bool is_portable_executable(ByteView file);

// The images of that icon group that lie within the file, in group order; none when there
// is no such group.
std::vector<ByteView> pe_icon_images(ByteView file, int icon_number);

}  // namespace tavilune
