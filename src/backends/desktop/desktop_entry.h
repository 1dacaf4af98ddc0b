#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivurazi::desktop {

// The "[Desktop Entry]" group of a desktop entry file (as autostart uses them): reading its
// keys, and writing and splitting the Exec line with the format's quoting rules.
class DesktopEntry {
  public:
    // Nothing when the text is not a desktop entry: another group first, a line that is neither
    // a comment, a group header nor key=value, or a key given twice.
    static std::optional<DesktopEntry> parse(std::string_view text);

    // The value with the string escapes (\s \n \t \r \\) undone.
    [[nodiscard]] std::optional<std::string> value(const std::string& key) const;
    // Type=Application with a Name and an Exec whose program can be found.
    [[nodiscard]] bool isValidApplication() const;
    // "Hidden=true" or "X-GNOME-Autostart-enabled=false": the entry is switched off.
    [[nodiscard]] bool isSwitchedOff() const;
    // The program the Exec line starts, with quoting and "%%" undone.
    [[nodiscard]] std::optional<std::string> execProgram() const;

    // The Exec arguments; nothing when a quote is left open or an escape is not allowed.
    static std::optional<std::vector<std::string>> splitExec(std::string_view exec);
    // One argument quoted for Exec and escaped for the file. Nothing for text the format cannot
    // carry safely (control characters, invalid UTF-8 is not checked here).
    static std::optional<std::string> execArgument(std::string_view argument);
    static std::string escapeValue(std::string_view text);
    static std::string unescapeValue(std::string_view text);

  private:
    std::map<std::string, std::string, std::less<>> raw_;
};

}  // namespace rivurazi::desktop
