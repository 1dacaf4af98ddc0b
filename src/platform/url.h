#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rivurazi {

// A URL as text. Made only from text that is a URL: a scheme, then characters that may stand in
// a URL, with well-formed percent escapes.
class Url {
  public:
    static std::optional<Url> fromText(std::string_view text);
    // The file URL of an absolute path; directories end with "/".
    static Url fileUrl(std::string_view absolutePath, bool isDirectory);

    const std::string& text() const { return text_; }
    std::string scheme() const;
    // The decoded path of a "file:" URL without a trailing "/"; nothing for other schemes.
    std::optional<std::string> filePath() const;

    friend bool operator==(const Url&, const Url&) = default;

  private:
    explicit Url(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace rivurazi
