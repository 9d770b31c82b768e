// Reads any bytes as a desktop entry, for the untranslated and a translated Name=, and splits
// its Exec line with and without values for the field codes.
#include "core/formats/desktop_entry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view locale : {"", "de_DE.UTF-8"}) {
        const DesktopEntry entry = parse_desktop_entry(text, locale);
        if (!entry.exec) continue;
        (void)split_exec_line(*entry.exec);
        (void)split_exec_line(*entry.exec, {entry.icon, name_on_one_line(entry.name.value_or("")), "/tmp/a b.desktop"});
    }
    return 0;
}
