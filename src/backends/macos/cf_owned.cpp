/*
 * Converts between CFString and UTF-8 text, and keeps made strings for reuse.
 */
#include "backends/macos/cf_owned.h"

#include <vector>

namespace rivurazi::macos {

std::string textOf(CFStringRef string) {
    if (!string) return {};
    // The length counts UTF-16 units, so the buffer is sized for their longest UTF-8 form, plus
    // one byte for the terminating zero.
    const CFIndex capacity =
        CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    if (capacity <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(capacity));
    if (!CFStringGetCString(string, buffer.data(), capacity, kCFStringEncodingUTF8)) return {};
    return std::string(buffer.data());
}

CFOwned<CFStringRef> makeString(std::string_view text) {
    return CFOwned<CFStringRef>(
        CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
                                static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false));
}

CFStringRef CFStringCache::get(std::string_view text) {
    // The map's transparent comparison finds a string_view directly, so a hit builds no
    // std::string. A failed conversion isn't stored and is tried again next time.
    if (auto it = strings_.find(text); it != strings_.end()) return it->second.get();
    auto made = makeString(text);
    if (!made) return nullptr;
    return strings_.emplace(std::string(text), std::move(made)).first->second.get();
}

}  // namespace rivurazi::macos
