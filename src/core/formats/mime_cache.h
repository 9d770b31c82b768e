#pragma once

#include "core/formats/byte_view.h"

#include <cstddef>

namespace tavilune {

// The largest mime.cache taken; a real one holds a few hundred KiB.
inline constexpr std::size_t largest_mime_cache = 16 * 1024 * 1024;

// Whether `file` is a shared MIME-info cache (mime.cache) that a reader trusting its offsets,
// as the toolkits' readers do, can walk without leaving the file or losing its way: version
// 1.1 or 1.2, at most largest_mime_cache bytes, every list and string the header leads to
// inside the file, the suffix tree and the magic rules trees of bounded depth whose nodes
// are not shared, and every magic range within what a 32-bit signed number holds.
bool is_sound_mime_cache(ByteView file);

}  // namespace tavilune
