/*
 * Lists the machine's mounted volumes. parse_mounts decodes /proc/self/mounts lines, and
 * real_file_systems keeps one entry per mount point, limited to the root and to block-device and
 * network types. mounted_volumes then drops mounts that are not folders, attaches labels from
 * /dev/disk/by-label by resolved device path, and makes sure "/" comes first. volume_holding and
 * volume_readable answer questions about a path or a volume on that list.
 */
#include "os/posix/volumes.h"

#include "core/model/number_text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tavilune {

namespace {

// These are left out even when their device field starts with "/dev/".
constexpr std::array kernel_and_memory_types{
    std::string_view{"devtmpfs"}, std::string_view{"tmpfs"},     std::string_view{"ramfs"},
    std::string_view{"squashfs"}, std::string_view{"overlay"},   std::string_view{"proc"},
    std::string_view{"sysfs"},    std::string_view{"devpts"},    std::string_view{"cgroup"},
    std::string_view{"cgroup2"},  std::string_view{"debugfs"},   std::string_view{"tracefs"},
    std::string_view{"securityfs"}};

// Kept by type alone, without the "/dev/" test the other file systems must pass.
constexpr std::array network_types{std::string_view{"nfs"}, std::string_view{"nfs4"}, std::string_view{"cifs"},
                                   std::string_view{"smb3"}, std::string_view{"fuse.sshfs"}};

bool is_one_of(std::string_view value, const auto& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes a blank in a mount point as \040, a tab as \011 and so on.
std::string without_octal_escapes(std::string_view field) {
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash: "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
        // A backslash without them is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && is_octal_digit(field[i + 1]) &&
            is_octal_digit(field[i + 2]) && is_octal_digit(field[i + 3])) {
            result += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

// udev writes a blank in a label's link name as \x20.
std::string without_hex_escapes(std::string_view name) {
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The same with hex: "\x20" gives 2*16 + 0 = 32. A non-hex digit gives no value, so such
        // an escape stays literal.
        const bool escape = name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x';
        const auto high = escape ? hex_digit_value(name[i + 2]) : std::nullopt;
        const auto low = escape ? hex_digit_value(name[i + 3]) : std::nullopt;
        if (high && low) {
            result += static_cast<char>(*high * 16 + *low);
            i += 3;
        } else {
            result += name[i];
        }
    }
    return result;
}

std::string canonical_or_same(const std::filesystem::path& path) {
    std::error_code error;
    // Resolving links lets a label link's target and a mount's device meet on one name; a path
    // that cannot be resolved is compared as written.
    const auto canonical = std::filesystem::canonical(path, error);
    return error ? path.string() : canonical.string();
}

std::map<std::string, std::string> labels_by_device() {
    std::map<std::string, std::string> labels;
    std::error_code error;
    // A missing folder or a failed step ends the listing with the labels found so far; two links
    // to one device keep the last one listed.
    for (std::filesystem::directory_iterator link("/dev/disk/by-label", error), end; !error && link != end;
         link.increment(error)) {
        labels[canonical_or_same(link->path())] = without_hex_escapes(link->path().filename().string());
    }
    return labels;
}

bool is_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::vector<MountEntry> parse_mounts(std::string_view table) {
    std::vector<MountEntry> mounts;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mount_point, type;
        // Lines with fewer than three fields are skipped; the options and the fields after them
        // are not read.
        if (!(fields >> device >> mount_point >> type)) continue;
        mounts.push_back({without_octal_escapes(device), without_octal_escapes(mount_point), type});
    }
    return mounts;
}

std::vector<MountEntry> real_file_systems(const std::vector<MountEntry>& mounts) {
    std::map<std::string, MountEntry> by_mount_point;
    // Assigning in table order leaves each mount point with its last entry, and the map sorts the
    // points by byte order.
    for (const MountEntry& mount : mounts) by_mount_point[mount.mount_point] = mount;

    std::vector<MountEntry> real;
    for (const auto& [mount_point, mount] : by_mount_point) {
        // "/dev/sda1" of type "ext4" counts; "/dev/loop0" mounted as "squashfs" does not.
        const bool block_device = mount.device.starts_with("/dev/") && !is_one_of(mount.type, kernel_and_memory_types);
        if (mount_point == "/" || block_device || is_one_of(mount.type, network_types)) real.push_back(mount);
    }
    // The map's order already puts "/" before every other absolute path.
    return real;
}

std::vector<Volume> mounted_volumes() {
    std::ifstream file("/proc/self/mounts");
    std::stringstream table;
    table << file.rdbuf();
    const auto labels = labels_by_device();

    std::vector<Volume> volumes;
    for (const MountEntry& mount : real_file_systems(parse_mounts(table.str()))) {
        // Containers bind single files, such as /etc/hosts, over the file system.
        if (mount.mount_point != "/" && !is_directory(mount.mount_point)) continue;
        const auto label = labels.find(canonical_or_same(mount.device));
        volumes.push_back({mount.mount_point, label == labels.end() ? std::string() : label->second});
    }
    // An empty list, or one without the root, still gets "/" with no label at its front.
    if (volumes.empty() || volumes.front().mount_point != "/") volumes.insert(volumes.begin(), Volume{"/", ""});
    return volumes;
}

std::string volume_caption(const Volume& volume) {
    return volume.label.empty() ? volume.mount_point : volume.mount_point + " [" + volume.label + "]";
}

std::optional<std::size_t> volume_holding(const std::vector<Volume>& volumes, const std::string& path) {
    std::optional<std::size_t> holder;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const std::string& mount_point = volumes[i].mount_point;
        // "/media/stick" holds "/media/stick/a" but not "/media/sticky". The trailing '/' test
        // lets "/" hold every absolute path. Indexing is in range because a path that starts with
        // the mount point and is not equal to it is longer.
        const bool contains = path == mount_point ||
                              (path.starts_with(mount_point) &&
                               (mount_point.ends_with('/') || path[mount_point.size()] == '/'));
        // The longest containing mount point wins, so "/media/stick/a" goes to "/media/stick"
        // rather than "/". Equal lengths keep the earlier volume.
        if (contains && (!holder || mount_point.size() > volumes[*holder].mount_point.size())) holder = i;
    }
    return holder;
}

bool volume_readable(const Volume& volume) {
    std::error_code error;
    std::filesystem::directory_iterator listing(volume.mount_point, error);
    return !error;
}

}  // namespace tavilune
