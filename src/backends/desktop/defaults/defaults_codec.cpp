/*
 * Converts a map of typed values to JSON text and back, with each value stored beside its type
 * name so that reading restores the same type. Decoding goes from the whole document to each entry
 * and then to its typed value; a bad entry becomes a problem text while the others are still read.
 * Bytes travel as base64, using the helpers further down. The UTF-8 check stands apart and is not
 * called by encode or decode.
 */
#include "backends/desktop/defaults/defaults_codec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rivurazi::desktop {

using nlohmann::json;

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives a character's 6-bit value, its position in the alphabet, or -1. The padding sign "=" also
// gives -1, which makes fromBase64 refuse it where a digit belongs.
int base64Digit(char c) {
    auto pos = kAlphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

json encodeFloat(double d) {
    // The JSON library would write NaN and the infinities as null, losing the value, so they
    // become strings.
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    return d;
}

std::optional<double> decodeFloat(const json& j) {
    if (j.is_number()) return j.get<double>();
    if (!j.is_string()) return std::nullopt;
    auto s = j.get<std::string>();
    if (s == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<double>::infinity();
    if (s == "-inf") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

json encodeValue(const Value& value) {
    json out{{"type", value.typeName()}};
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                out["value"] = encodeFloat(v);
            } else if constexpr (std::is_same_v<T, Bytes>) {
                out["value"] = DefaultsCodec::base64(v);
            } else {
                out["value"] = v;
            }
        },
        value.storage());
    return out;
}

std::optional<Value> decodeTyped(const std::string& type, const json& v) {
    if (type == "bool" && v.is_boolean()) return Value(v.get<bool>());
    if (type == "integer" && v.is_number_integer()) {
        // The library keeps large positive integers as unsigned; converted to int64_t,
        // 9223372036854775808 would turn negative, so it is refused.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return std::nullopt;
        return Value(v.get<std::int64_t>());
    }
    // A float may also be written as a whole number: 2 is read as 2.0. The reverse fails, since
    // 2.0 does not fit "integer".
    if (type == "float") {
        if (auto d = decodeFloat(v)) return Value(*d);
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return Value(v.get<std::string>());
    if (type == "data" && v.is_string()) {
        if (auto bytes = DefaultsCodec::fromBase64(v.get<std::string>())) return Value(std::move(*bytes));
    }
    return std::nullopt;
}

std::optional<Value> decodeValue(const json& entry, std::string& problem) {
    // The order matters: indexing a const JSON object with an absent key is undefined, so presence
    // is tested before the type is looked at.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("value")) {
        problem = "not a typed value";
        return std::nullopt;
    }
    auto type = entry["type"].get<std::string>();
    auto value = decodeTyped(type, entry["value"]);
    if (!value) problem = "value does not fit type \"" + type + "\"";
    return value;
}

}  // namespace

std::string DecodedDefaults::summary() const {
    std::string out;
    for (auto& p : problems) out += (out.empty() ? "" : "; ") + p;
    return out;
}

std::string DefaultsCodec::encode(const ValueMap& values) {
    json doc = json::object();
    for (auto& [key, value] : values) doc[key] = encodeValue(value);
    // Text that is not UTF-8 cannot be stored in JSON; replacing it beats failing the write.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

DecodedDefaults DefaultsCodec::decode(std::string_view text) {
    DecodedDefaults out;
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    auto doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.unreadable = true;
        out.problems.push_back(doc.is_discarded() ? "not valid JSON" : "not a JSON object");
        return out;
    }
    for (auto& [key, entry] : doc.items()) {
        std::string problem;
        if (auto value = decodeValue(entry, problem)) {
            out.values.insert_or_assign(key, std::move(*value));
        } else {
            out.problems.push_back("\"" + key + "\": " + problem);
        }
    }
    return out;
}

std::string DefaultsCodec::base64(const Bytes& bytes) {
    std::string out;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit digits. The bytes 48 69 (hex) give 18, 6
        // and 36, then padding for the missing third byte: "SGk=".
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out.push_back(kAlphabet[(chunk >> 18) & 63]);
        out.push_back(kAlphabet[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=');
    }
    return out;
}

std::optional<Bytes> DefaultsCodec::fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding counts only in the last group: "SGk=" has one sign and gives two bytes, "SA=="
        // has two and gives one. Anywhere else "=" fails as a digit.
        int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" style
        std::uint32_t chunk = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            int d = base64Digit(text[i + k]);
            if (d < 0) return std::nullopt;
            // The four digits land at bits 18, 12, 6 and 0, the reverse of the encoder's shifts.
            chunk |= std::uint32_t(d) << (18 - 6 * k);
        }
        out.push_back(std::uint8_t(chunk >> 16));
        if (pad < 2) out.push_back(std::uint8_t(chunk >> 8));
        if (pad < 1) out.push_back(std::uint8_t(chunk));
    }
    return out;
}

bool DefaultsCodec::isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
        // continuation byte in this place, or 0xF8 and above, is invalid.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also refuses a sequence cut off by the end of the text, so the loop below cannot read
        // past it.
        if (extra < 0 || text.size() - i <= std::size_t(extra)) return false;
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82 AC
        // starts with 2, then becomes 0x82 and finally 0x20AC.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses code points written longer than needed (C0 80 gives 0, below the two-byte
        // minimum 0x80), those above 0x10FFFF, and the surrogates, which are reserved for UTF-16.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace rivurazi::desktop
