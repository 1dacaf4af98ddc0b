// An autostart entry either parses or does not; escaping a value, or writing a program into an
// Exec line, and reading it back gives the original; a parsed entry answers every question.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/desktop/desktop_entry.h"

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
    // A program written into an entry's Exec line is the program read back from it.
    if (auto exec = DesktopEntry::execArgument(text); exec && !text.empty()) {
        auto entry = DesktopEntry::parse("[Desktop Entry]\nExec=" + *exec + "\n");
        if (!entry || entry->execProgram() != std::string(text)) std::abort();
    }
    return 0;
}
