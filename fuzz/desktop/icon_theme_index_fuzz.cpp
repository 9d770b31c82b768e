// Reads any bytes as a theme's index.theme and looks icons up in it. The theme's folders
// and icons are made once; the index names which of them count, at which sizes, and which
// themes it inherits. A file found must be one of that name, there on disk.
#include "desktop/xdg/icon_theme_lookup.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// icons/fuzz holds the index under test; icons/parent is a theme it may inherit.
fs::path make_icon_folder() {
    const fs::path icons = fs::temp_directory_path() / ("tavilune-icon-theme-fuzz-" + std::to_string(getpid()));
    for (const char* file : {"fuzz/16x16/apps/run.png", "fuzz/32x32/apps/run.png", "fuzz/scalable/apps/run.svg",
                             "fuzz/32x32@2/apps/run.png", "fuzz/48/edit.xpm", "fuzz/16x16/apps/edit.svgz",
                             "parent/24/apps/edit.png", "parent/24/apps/other.png"})
        write_file(icons / file, "");
    write_file(icons / "parent/index.theme", "[Icon Theme]\nDirectories=24/apps\n[24/apps]\nSize=24\n");
    std::atexit([] {
        std::error_code error;
        fs::remove_all(fs::temp_directory_path() / ("tavilune-icon-theme-fuzz-" + std::to_string(getpid())), error);
    });
    return icons;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    static const fs::path icons = make_icon_folder();
    write_file(icons / "fuzz/index.theme", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const int side : {16, 64}) {
        IconThemeLookup lookup(DesktopSearch{{icons}, {}, {}, {"fuzz"}, {}}, side);
        for (const std::string name : {"run", "edit", "other", "missing"}) {
            ConsultedFiles consulted;
            const auto found = lookup.find(name, consulted);
            if (found && (found->stem() != name || !fs::is_regular_file(*found))) std::abort();
        }
    }
    return 0;
}
