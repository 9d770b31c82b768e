/*
 * Passes any bytes to the ICO reader as icon 0 at logical size, then discards the result.
 */
#include "core/formats/ico_reader.h"
#include "core/model/icon_handle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tavilune::read_ico_icon({data, size}, 0, tavilune::IconImage::logical_size);
    return 0;
}
