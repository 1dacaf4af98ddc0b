#include "settings/per_app_colors.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace rivurazi::per_app_colors {

std::optional<PerAppColors> decode(const Bytes& bytes) {
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    PerAppColors out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) return std::nullopt;
        out.emplace(it.key(), it.value().get_ref<const std::string&>());
    }
    return out;
}

namespace {

// Printable ASCII that JSON writes as it is.
bool plain(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

void appendQuoted(Bytes& out, const std::string& text) {
    out.push_back('"');
    out.insert(out.end(), text.begin(), text.end());
    out.push_back('"');
}

}  // namespace

Bytes encode(const PerAppColors& colors) {
    // The common case, written directly: the same bytes as the general path, several times faster
    // for maps of thousands.
    if (std::all_of(colors.begin(), colors.end(),
                    [](const auto& e) { return plain(e.first) && plain(e.second); })) {
        Bytes out;
        out.push_back('{');
        for (const auto& [bundleId, text] : colors) {
            if (out.size() > 1) out.push_back(',');
            appendQuoted(out, bundleId);
            out.push_back(':');
            appendQuoted(out, text);
        }
        out.push_back('}');
        return out;
    }
    nlohmann::json json = nlohmann::json::object();
    for (auto& [bundleId, text] : colors) json[bundleId] = text;
    // Invalid UTF-8 is replaced rather than thrown on: encoding must not fail.
    return bytesOf(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace rivurazi::per_app_colors
