#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune {

struct FileStart {
    std::string bytes;
    bool whole = true;  // false when the file goes on past the bytes read
};

// The file opened for reading (close-on-exec, without waiting), or -1 when it is not a
// plain file or cannot be opened. Anything else is never opened: opening a FIFO waits for a
// writer and opening a device may do something.
int open_regular_file(const std::string& path);

// Up to max_bytes from the start of the file; nothing when it is not a plain file or
// cannot be opened or read.
std::optional<FileStart> read_file_start(const std::string& path, std::size_t max_bytes);

// Writes all of `bytes` to the descriptor, whatever interrupts it; false when it cannot.
bool write_all(int fd, std::string_view bytes);

}  // namespace tavilune
