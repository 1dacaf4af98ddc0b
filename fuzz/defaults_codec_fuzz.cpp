// A settings file's text either decodes or is marked unreadable; what decodes encodes again to
// a text that decodes, undamaged, to as many values, and that text is a fixed point (compared as
// text, since a NaN equals nothing).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/desktop/defaults/defaults_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi::desktop;
    auto decoded = DefaultsCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)decoded.summary();
    if (decoded.unreadable && !decoded.values.empty()) std::abort();
    auto encoded = DefaultsCodec::encode(decoded.values);
    auto again = DefaultsCodec::decode(encoded);
    if (again.damaged() || again.values.size() != decoded.values.size()) std::abort();
    if (DefaultsCodec::encode(again.values) != encoded) std::abort();
    return 0;
}
