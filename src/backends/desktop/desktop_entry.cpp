/*
 * Reads the first group of a desktop entry text into key/value strings, answers questions about
 * them, and turns a program path into an Exec argument. A value has two layers: the file's string
 * escapes, undone by value(), and inside them the Exec quoting, undone by splitExec().
 * execArgument() applies the same layers the other way round, quoting first and escapes second, so
 * a path it writes comes back through execProgram(). parse() and splitExec() answer broken input
 * with an empty optional.
 */
#include "backends/desktop/desktop_entry.h"

namespace rivurazi::desktop {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The pieces are views into the given text and must not outlive it. A final newline adds no empty
// line: "a\nb\n" gives two pieces.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        auto end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

bool isQuotedEscapable(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// "%%" stands for a single "%"; other field codes are not part of a program path.
std::string percentDecoded(const std::string& arg) {
    std::string out;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        out.push_back(arg[i]);
        if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%') ++i;
    }
    return out;
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::parse(std::string_view text) {
    DesktopEntry entry;
    bool inGroup = false, seenGroup = false;
    for (auto raw : lines(text)) {
        auto line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            if (!seenGroup && line != kGroup) return std::nullopt;
            // Only the first header opens the group. A later one, even a second "[Desktop Entry]",
            // closes it, and the lines after it are still checked for form but not stored.
            inGroup = !seenGroup;
            seenGroup = true;
            continue;
        }
        auto eq = line.find('=');
        if (!seenGroup || eq == std::string_view::npos || eq == 0) return std::nullopt;
        if (!inGroup) continue;
        std::string key(trim(line.substr(0, eq)));
        // emplace reports a key that is already there, which makes the whole text invalid. The
        // value is stored with its escapes still in it; value() undoes them on each read.
        if (!entry.raw_.emplace(key, std::string(trim(line.substr(eq + 1)))).second) return std::nullopt;
    }
    if (!seenGroup) return std::nullopt;
    return entry;
}

std::optional<std::string> DesktopEntry::value(const std::string& key) const {
    auto it = raw_.find(key);
    if (it == raw_.end()) return std::nullopt;
    return unescapeValue(it->second);
}

bool DesktopEntry::isValidApplication() const {
    auto name = value("Name");
    return value("Type") == "Application" && name && !name->empty() && execProgram().has_value();
}

bool DesktopEntry::isSwitchedOff() const {
    return value("Hidden") == "true" || value("X-GNOME-Autostart-enabled") == "false";
}

std::optional<std::string> DesktopEntry::execProgram() const {
    auto exec = value("Exec");
    if (!exec) return std::nullopt;
    auto args = splitExec(*exec);
    if (!args || args->empty() || args->front().empty()) return std::nullopt;
    return percentDecoded(args->front());
}

std::optional<std::vector<std::string>> DesktopEntry::splitExec(std::string_view exec) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false, quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '\\') {
                // Inside quotes a backslash may stand only before one of the four characters of
                // isQuotedEscapable(); before another one, or at the end of the text, it fails the
                // whole line. Outside quotes it is an ordinary character.
                if (i + 1 >= exec.size() || !isQuotedEscapable(exec[i + 1])) return std::nullopt;
                current.push_back(exec[++i]);
            } else if (c == '"') {
                quoted = false;
            } else {
                current.push_back(c);
            }
        } else if (c == ' ' || c == '\t') {
            if (inArg) args.push_back(std::move(current));
            current.clear();
            inArg = false;
        } else if (c == '"') {
            // Setting inArg here makes "" an empty argument of its own. A quote in mid-word does
            // not split it: a"b c"d is the one argument ab cd.
            quoted = inArg = true;
        } else {
            current.push_back(c);
            inArg = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inArg) args.push_back(std::move(current));
    return args;
}

std::optional<std::string> DesktopEntry::execArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, since where char is signed the UTF-8 bytes from 0x80 up would be
        // negative and pass for control characters.
        if (u < 0x20 || u == 0x7F) return std::nullopt;
        // For example 5$% becomes "5\$%%" in this loop and "5\\$%%" in the file, where
        // escapeValue() has doubled the backslash.
        if (isQuotedEscapable(c)) quoted.push_back('\\');
        quoted.push_back(c);
        if (c == '%') quoted.push_back('%');
    }
    quoted.push_back('"');
    // The quoting rules apply to the value after its string escapes are undone.
    return escapeValue(quoted);
}

std::string DesktopEntry::escapeValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// One pass from left to right: an escaped backslash is used up before the next character is looked
// at, so \\n in the file yields a backslash and an n, not a line break. A lone backslash at the
// end is kept.
std::string DesktopEntry::unescapeValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out.push_back(text[i]);
            continue;
        }
        switch (text[++i]) {
            case 's':
                out.push_back(' ');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:  // not an escape: kept as written
                out.push_back('\\');
                out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace rivurazi::desktop
