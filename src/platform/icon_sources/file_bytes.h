#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavilune {

// Only regular files are read: a device, pipe or folder could block or never end.

// The whole file; nothing when it cannot be read or is larger than `limit`.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& file, std::uintmax_t limit);

// Its first `count` bytes, fewer when the file is shorter.
std::vector<std::uint8_t> read_file_start(const std::filesystem::path& file, std::size_t count);

}  // namespace tavilune
