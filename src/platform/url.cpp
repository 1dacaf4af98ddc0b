/*
 * Checks, builds and takes apart URLs held as plain text. Text from outside enters through
 * fromText, which tests scheme, characters and escapes in turn, while fileUrl encodes a path
 * itself. filePath undoes that encoding and can rely on both routes: by the time it decodes, a %
 * is known to start a complete escape.
 */
#include "platform/url.h"

#include <cctype>
#include <string_view>

namespace rivurazi {

namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Expects a character that isHex accepts; for others the result means nothing.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

bool isUrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

std::size_t schemeLength(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return i;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

bool escapesAreWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Both digits must exist: in "%4" i + 2 equals the size, 2, so the escape is cut short.
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
        i += 2;
    }
    return true;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Leaves / alone so the path keeps its parts, and encodes %, ? and #, which would otherwise read
// as an escape, a query or a fragment. A space becomes %20.
std::string percentEncodePath(std::string_view path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) ||
                     std::string_view("-._~/!$&'()*+,;=:@").find(c) != std::string_view::npos;
        if (plain) {
            out.push_back(c);
        } else {
            auto b = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(kDigits[b >> 4]);
            out.push_back(kDigits[b & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::optional<Url> Url::fromText(std::string_view text) {
    if (schemeLength(text) == 0) return std::nullopt;
    for (char c : text)
        if (!isUrlCharacter(c)) return std::nullopt;
    if (!escapesAreWellFormed(text)) return std::nullopt;
    return Url(std::string(text));
}

Url Url::fileUrl(std::string_view absolutePath, bool isDirectory) {
    std::string text = "file://" + percentEncodePath(absolutePath);
    if (isDirectory && (text.empty() || text.back() != '/')) text.push_back('/');
    return Url(std::move(text));
}

std::string Url::scheme() const {
    std::string s = text_.substr(0, schemeLength(text_));
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> Url::filePath() const {
    if (scheme() != "file") return std::nullopt;
    std::string_view rest(text_);
    rest.remove_prefix(5);  // "file:"
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto slash = rest.find('/');
        auto host = rest.substr(0, slash);
        // An empty host or localhost means this machine; a file on another host has no local path.
        if (!host.empty() && host != "localhost") return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    // Cut before decoding, so that an encoded %3F stays in the path as a ? instead of ending it.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path = percentDecode(rest);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || path.front() != '/') return std::nullopt;
    return path;
}

}  // namespace rivurazi
