// Reads any bytes as the icon cache file, twice: as they are, which tries the header, and
// as the body of a header made to match, so that every input reaches the body. Whatever
// decodes must be exactly what encoding its contents writes.
#include "core/formats/icon_cache_file.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void append_little_endian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The header that encode_icon_cache puts before `body`.
std::string with_header(std::string_view body) {
    std::string file = "TVLICONS";
    append_little_endian(file, 1, 4);
    append_little_endian(file, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())), 4);
    append_little_endian(file, body.size(), 8);
    return file.append(body);
}

void decode_and_compare(std::string_view bytes) {
    const auto contents = tavilune::decode_icon_cache(bytes);
    if (contents && tavilune::encode_icon_cache(*contents) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    decode_and_compare(bytes);
    decode_and_compare(with_header(bytes));
    return 0;
}
