#include "core/formats/pe_reader.h"
#include "core/model/icon_handle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // By position, by a later position, and by resource ID.
    for (int icon_number : {0, 2, -1}) (void)tavilune::read_pe_icon({data, size}, icon_number, tavilune::IconImage::logical_size);
    return 0;
}
