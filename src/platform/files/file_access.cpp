/*
 * Reads at most max_bytes from the start of a regular file in 64 KiB chunks and tells whether
 * those bytes are the whole file.
 */
#include "platform/files/file_access.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tavilune {

std::optional<FileStart> read_file_start(const std::string& path, std::size_t max_bytes) {
    // Opening a pipe would wait for a writer that may never come.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    FileStart start;
    std::array<char, 65536> buffer;
    while (start.bytes.size() < max_bytes) {
        const std::size_t wanted = std::min(buffer.size(), max_bytes - start.bytes.size());
        in.read(buffer.data(), static_cast<std::streamsize>(wanted));
        start.bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        // Reaching end of file before max_bytes returns the bytes read so far, without the peek
        // below.
        if (in.eof()) return start;
        if (!in) return std::nullopt;
    }
    // Reached only after exactly max_bytes have been read, or at once when max_bytes is 0; the
    // peek tells whether any byte remains, so a file of exactly max_bytes counts as whole.
    start.whole = in.peek() == std::ifstream::traits_type::eof();
    return start;
}

}  // namespace tavilune
