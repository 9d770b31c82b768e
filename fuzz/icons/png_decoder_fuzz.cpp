// Decodes any bytes as a PNG. Whatever decodes has the size its header gives.
#include "core/formats/png_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavilune;
    const ByteView bytes({data, size});
    const auto header = read_png_header(bytes);
    const auto image = decode_png(bytes);
    if (!image) return 0;
    if (!header || image->width != header->width || image->height != header->height ||
        image->argb.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        std::abort();
    return 0;
}
