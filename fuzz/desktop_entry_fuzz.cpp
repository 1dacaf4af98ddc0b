// An autostart entry either parses or does not; escaping a value or a program argument and
// reading it back gives the original, and a parsed entry answers every question asked of it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/desktop/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi::desktop;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto entry = DesktopEntry::parse(text)) {
        (void)entry->isValidApplication();
        (void)entry->isSwitchedOff();
        (void)entry->execProgram();
    }
    if (DesktopEntry::unescapeValue(DesktopEntry::escapeValue(text)) != text) std::abort();
    (void)DesktopEntry::splitExec(text);
    if (auto exec = DesktopEntry::execArgument(text)) {
        auto split = DesktopEntry::splitExec(*exec);
        if (!split || split->size() != 1 || (*split)[0] != text) std::abort();
    }
    return 0;
}
