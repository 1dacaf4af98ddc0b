// Stored style bytes either decode or do not; whatever decodes encodes again, and the encoded form
// is a fixed point.
#include <cstdint>
#include <cstdlib>

#include "settings/dock_style.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi;
    auto list = styles::decode(Bytes(data, data + size));
    if (!list) return 0;
    auto encoded = styles::encode(*list);
    if (!encoded) std::abort();  // decoding lets no non-finite number through
    auto again = styles::decode(bytesOf(*encoded));
    if (!again || *again != *list) std::abort();
    if (styles::encode(*again) != encoded) std::abort();
    for (auto& s : *list) (void)styles::fillOf(s);
    return 0;
}
