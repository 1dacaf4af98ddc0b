#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace rivurazi::desktop {

// What a defaults file held. Entries that could not be read are left out and described in
// `problems`; `unreadable` means the text was not a defaults document at all.
struct DecodedDefaults {
    ValueMap values;
    std::vector<std::string> problems;
    bool unreadable = false;

    bool damaged() const { return unreadable || !problems.empty(); }
    std::string summary() const;
};

// The typed text form of one defaults domain: a JSON object of key → {"type", "value"}, with
// the types "bool", "integer", "float", "string" and "data" (base64). Floats that JSON cannot
// hold are written as the strings "nan", "inf" and "-inf".
class DefaultsCodec {
  public:
    static std::string encode(const ValueMap& values);
    static DecodedDefaults decode(std::string_view text);

    static std::string base64(const Bytes& bytes);
    static std::optional<Bytes> fromBase64(std::string_view text);
    static bool isValidUtf8(std::string_view text);
};

}  // namespace rivurazi::desktop
