#pragma once

#include <cstdint>

namespace tavilune {

// What a file or folder is now, as far as its status tells: which one it is and when it,
// its contents or its entries last changed. Any change of contents, a rename over it or a
// new entry in a folder gives another stamp. A name with nothing behind it has the stamp
// of all zeros.
struct FileStamp {
    std::uint32_t mode = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

}  // namespace tavilune
