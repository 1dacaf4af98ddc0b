#include "settings/per_app_colors.h"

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

Bytes encode(const PerAppColors& colors) {
    nlohmann::json json = nlohmann::json::object();
    for (auto& [bundleId, text] : colors) json[bundleId] = text;
    // Invalid UTF-8 is replaced rather than thrown on: encoding must not fail.
    return bytesOf(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace rivurazi::per_app_colors
