// Any text either fails to parse or gives a colour whose text form parses back to itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/color_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto color = color_text::parse(text);
    if (!color) return 0;
    if (color->alpha != 1) std::abort();
    auto formatted = color_text::format(*color);
    auto again = color_text::parse(formatted);
    if (formatted.size() != 7 || !again || *again != *color) std::abort();
    if (color_text::format(*again) != formatted) std::abort();
    return 0;
}
