/*
 * Passes any bytes to the BMP reader as icon 0 at logical size, then discards the result.
 */
#include "core/formats/bmp_reader.h"
#include "core/model/icon_handle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tavilune::read_bmp_icon({data, size}, 0, tavilune::IconImage::logical_size);
    return 0;
}
