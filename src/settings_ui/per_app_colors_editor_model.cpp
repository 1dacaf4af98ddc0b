#include "settings_ui/per_app_colors_editor_model.h"

#include <algorithm>
#include <cctype>

#include "settings/app_settings.h"
#include "settings/color_text.h"

namespace rivurazi::ui {

namespace {

// White space and line breaks, as typed or pasted.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

PerAppColorsEditorModel::PerAppColorsEditorModel(AppSettings& settings, const Workspace& workspace,
                                                 MainLoop& mainLoop, std::function<void()> onChange,
                                                 Compare compare)
    : settings_(settings),
      workspace_(workspace),
      onChange_(std::move(onChange)),
      compare_(compare ? std::move(compare) : Compare(caseInsensitiveCompare)),
      observer_(settings, mainLoop, [this] {
          if (onChange_) onChange_();
      }) {}

int PerAppColorsEditorModel::caseInsensitiveCompare(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<PerAppColorEntry> PerAppColorsEditorModel::entries() const {
    std::vector<PerAppColorEntry> out;
    for (const auto& [id, text] : settings_.perAppColors()) {
        out.push_back(
            {id, text, color_text::parse(text).value_or(Color::white()), appDisplayName(id), appIcon(id)});
    }
    // The map orders case-sensitively; equal ignoring case keeps that order.
    std::stable_sort(out.begin(), out.end(), [this](const auto& a, const auto& b) {
        return compare_(a.bundleIdentifier, b.bundleIdentifier) < 0;
    });
    return out;
}

std::vector<RunningAppChoice> PerAppColorsEditorModel::runningAppChoices() const {
    const PerAppColors present = settings_.perAppColors();
    std::vector<RunningAppChoice> out;
    for (const auto& app : workspace_.runningApplications()) {
        if (app->isTerminated() || app->activationPolicy() != ActivationPolicy::regular) continue;
        auto id = app->bundleIdentifier();
        if (!id || id->empty() || present.count(*id)) continue;
        out.push_back({*id, app->localizedName().value_or(*id), app->icon()});
    }
    std::stable_sort(out.begin(), out.end(), [this](const auto& a, const auto& b) {
        return compare_(a.localizedName, b.localizedName) < 0;
    });
    return out;
}

void PerAppColorsEditorModel::addOverride(const std::string& bundleIdentifier) {
    PerAppColors map = settings_.perAppColors();
    if (map.count(bundleIdentifier)) return;
    map[bundleIdentifier] = settings_.indicatorColorText();
    settings_.setPerAppColors(map);
}

std::string PerAppColorsEditorModel::addManual(const std::string& field) {
    const std::string id = trimmed(field);
    if (id.empty()) return field;
    addOverride(id);
    return {};
}

void PerAppColorsEditorModel::setColor(const std::string& bundleIdentifier, const Color& color) {
    PerAppColors map = settings_.perAppColors();
    map[bundleIdentifier] = color_text::format(color);
    settings_.setPerAppColors(map);
}

void PerAppColorsEditorModel::remove(const std::string& bundleIdentifier) {
    PerAppColors map = settings_.perAppColors();
    if (!map.erase(bundleIdentifier)) return;
    settings_.setPerAppColors(map);
}

RunningApplicationRef PerAppColorsEditorModel::firstRunning(const std::string& bundleIdentifier) const {
    for (const auto& app : workspace_.runningApplications(bundleIdentifier))
        if (!app->isTerminated()) return app;
    return nullptr;
}

std::string PerAppColorsEditorModel::appDisplayName(const std::string& bundleIdentifier) const {
    if (auto app = firstRunning(bundleIdentifier)) {
        if (auto name = app->localizedName()) return *name;
    }
    if (auto url = workspace_.urlForApplication(bundleIdentifier)) {
        if (auto name = workspace_.displayName(*url)) return *name;
    }
    return bundleIdentifier;
}

std::optional<AppIcon> PerAppColorsEditorModel::appIcon(const std::string& bundleIdentifier) const {
    if (auto url = workspace_.urlForApplication(bundleIdentifier)) {
        if (auto icon = workspace_.iconForFile(*url)) return icon;
    }
    if (auto app = firstRunning(bundleIdentifier)) return app->icon();
    return std::nullopt;
}

}  // namespace rivurazi::ui
