// Stored per-app colour bytes either decode or do not; what decodes survives an encode round trip.
#include <cstdint>
#include <cstdlib>

#include "settings/color_text.h"
#include "settings/per_app_colors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi;
    auto colors = per_app_colors::decode(Bytes(data, data + size));
    if (!colors) return 0;
    auto encoded = per_app_colors::encode(*colors);
    auto again = per_app_colors::decode(encoded);
    if (!again || *again != *colors) std::abort();
    for (auto& [bundleId, text] : *colors) (void)color_text::parse(text);
    return 0;
}
