// Splits any bytes as a slot's argument. Text that splits by shell quoting must give the
// same words as an argument; text that does not still gives words, never nothing but blanks.
#include "core/formats/shell_words.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto shell_words = split_shell_words(text);
    const auto argument_words = split_argument(text);
    if (shell_words && *shell_words != argument_words) std::abort();
    if (!shell_words && text.find_first_not_of(" \t\n") != std::string_view::npos && argument_words.empty())
        std::abort();
    return 0;
}
