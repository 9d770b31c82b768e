#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune {

// A mounted file system, which the icon picker offers in place of a drive.
struct Volume {
    std::string mount_point;
    std::string label;  // empty when the file system has none
};

struct MountEntry {
    std::string device;
    std::string mount_point;
    std::string type;
};

// The entries of a mount table in the format of /proc/self/mounts, escapes decoded.
std::vector<MountEntry> parse_mounts(std::string_view table);

// The file systems a user keeps files on: the root first, then the block-device and
// network file systems in mount-point order. A later mount on the same point hides the
// earlier one; kernel and memory file systems are left out.
std::vector<MountEntry> real_file_systems(const std::vector<MountEntry>& mounts);

// The machine's volumes now, labelled from /dev/disk/by-label where it exists.
std::vector<Volume> mounted_volumes();

// "/media/stick [STICK]", or the mount point alone.
std::string volume_caption(const Volume& volume);

// The volume holding `path`: the one with the longest mount point that contains it.
std::optional<std::size_t> volume_holding(const std::vector<Volume>& volumes, const std::string& path);

// Whether the volume's top folder can be listed.
bool volume_readable(const Volume& volume);

}  // namespace tavilune
