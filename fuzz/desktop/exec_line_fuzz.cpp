// Splits any bytes as an Exec value. Words that split must come back the same through the
// Exec value the login entry writes for them, alone and inside the whole entry.
#include "core/formats/desktop_entry.h"
#include "desktop/xdg/autostart_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavilune;

void check_round_trip(const std::vector<std::string>& words) {
    if (split_exec_line(exec_value(words)) != words) std::abort();
    const DesktopEntry entry = parse_desktop_entry(autostart_entry_text(words));
    if (!entry.exec || split_exec_line(*entry.exec) != words) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view exec(reinterpret_cast<const char*>(data), size);
    if (const auto words = split_exec_line(exec)) check_round_trip(*words);
    const ExecFieldValues values{"/usr/share/icons/a b.png", "Name \"with\" %c $quotes", "/tmp/x=y.desktop"};
    if (const auto words = split_exec_line(exec, values)) check_round_trip(*words);
    return 0;
}
