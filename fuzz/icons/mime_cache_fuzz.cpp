// The check that stands between the toolkit and a user's mime.cache, which the type icons
// come from: it must stay within any bytes, and quick.
#include "core/formats/mime_cache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)tavilune::is_sound_mime_cache(tavilune::ByteView({data, size}));
    return 0;
}
