// Reads any bytes as a mount table. The file systems kept are among those read, one for
// each mount point, in mount-point order.
#include "os/posix/volumes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const auto mounts = parse_mounts(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto real = real_file_systems(mounts);
    for (std::size_t i = 0; i < real.size(); ++i) {
        if (i > 0 && !(real[i - 1].mount_point < real[i].mount_point)) std::abort();
        const auto read = std::find_if(mounts.begin(), mounts.end(), [&](const MountEntry& mount) {
            return mount.device == real[i].device && mount.mount_point == real[i].mount_point &&
                   mount.type == real[i].type;
        });
        if (read == mounts.end()) std::abort();
    }
    return 0;
}
