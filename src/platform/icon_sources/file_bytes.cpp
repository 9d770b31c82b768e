/*
 * Reads a regular file into memory, either whole under a size limit or only its first bytes.
 */
#include "platform/icon_sources/file_bytes.h"

#include <fstream>
#include <system_error>

namespace tavilune {

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    // The size is checked before the buffer is allocated, so an oversized file is refused without
    // being read.
    if (error || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after the size check reads short and fails here.
    if (!in) return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> read_file_start(const std::filesystem::path& file, std::size_t count) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // gcount gives the bytes actually read, so a shorter file yields fewer bytes and one that
    // cannot be opened yields none.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace tavilune
