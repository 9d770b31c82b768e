// Reads any bytes as a key file and looks up every key of every group as a localized
// string value, as the desktop entry and icon theme readers do.
#include "core/formats/key_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [name, group] : parse_key_file(text)) {
        if (name.find('\n') != std::string::npos) std::abort();
        for (const auto& [key, value] : group) {
            if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
            for (const std::string_view locale : {"", "C", "de_AT.UTF-8@euro", "sr@latin", "_@"})
                if (!localized_value(group, key, locale)) std::abort();
            if (unescaped_string_value(value).size() > value.size()) std::abort();
        }
    }
    return 0;
}
