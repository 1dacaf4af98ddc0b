/*
 * Reads and edits the map from bundle identifier to colour text that the settings hold, and looks
 * up names and icons in the workspace. An edit copies the map, changes the copy and stores it
 * whole; the observer then reports the change. The display order is kept between calls in order_
 * and brought up to date by overrides(), so a small change does not need a full sort.
 */
#include "settings_ui/per_app_colors_editor_model.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "settings/app_settings.h"
#include "settings/color_text.h"

namespace rivurazi::ui {

namespace {

// White space and line breaks, as typed or pasted.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks inside the text stay: " a b\n" becomes "a b". For text of blanks alone, `first` is the
// end and `last` the beginning, so the comparison fails and the result is empty.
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

// Compares byte by byte; the cast is needed because tolower() is undefined for negative values
// other than EOF. When one text is a prefix of the other, the shorter goes first: "Dock" and
// "docker" agree on 4 bytes, and 4 < 6 gives -1.
int PerAppColorsEditorModel::caseInsensitiveCompare(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// order_.keys has the identifiers in the map's order, and order_.shown lists positions in it in
// display order. For "B.x" and "a.y" the keys are [B.x, a.y] and shown is [1, 0]. `texts` follows
// the map's order too, so one position serves both, provided reorder() has run on this same map.
// Its pointers are good while `map` is held.
std::vector<PerAppOverride> PerAppColorsEditorModel::overrides() const {
    const auto map = settings_.sharedPerAppColors();
    reorder(*map);
    std::vector<const std::string*> texts;
    texts.reserve(map->size());
    for (const auto& [id, text] : *map) texts.push_back(&text);
    std::vector<PerAppOverride> out;
    out.reserve(map->size());
    for (std::size_t key : order_.shown) out.push_back({order_.keys[key], *texts[key]});
    return out;
}

PerAppColorEntry PerAppColorsEditorModel::entry(const PerAppOverride& stored) const {
    const std::string& id = stored.bundleIdentifier;
    return {id, stored.colorText, color_text::parse(stored.colorText).value_or(Color::white()),
            appDisplayName(id), appIcon(id)};
}

// Equal ignoring case: the map's own order, so the order is total and one insertion finds the
// place a full sort would give.
bool PerAppColorsEditorModel::before(const std::string& a, const std::string& b) const {
    const int c = compare_(a, b);
    return c != 0 ? c < 0 : a < b;
}

// Brings the kept order up to `map`: identifiers that went are taken out and new ones put in
// their place; a change in bulk is sorted afresh.
void PerAppColorsEditorModel::reorder(const PerAppColors& map) const {
    constexpr std::size_t kMostInPlace = 64;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    // Keys and map are both sorted, so one walk over the two finds the differences. Keys [a, b, d]
    // against a map of [b, c, d] give a as removed and c as added; keys past the map's last one
    // are picked up after the loop.
    auto kept = order_.keys.cbegin();
    for (const auto& [id, text] : map) {
        while (kept != order_.keys.cend() && *kept < id) removed.push_back(*kept++);
        if (kept != order_.keys.cend() && *kept == id)
            ++kept;
        else
            added.push_back(id);
    }
    removed.insert(removed.end(), kept, order_.keys.cend());
    if (added.empty() && removed.empty()) return;

    auto& keys = order_.keys;
    auto& shown = order_.shown;
    // Starts from the map alone, so it gives a right result even when called halfway through the
    // removals below.
    const auto sortAfresh = [&] {
        keys.clear();
        for (const auto& [id, text] : map) keys.push_back(id);
        shown.resize(keys.size());
        std::iota(shown.begin(), shown.end(), std::size_t{0});
        std::sort(shown.begin(), shown.end(),
                  [&](std::size_t a, std::size_t b) { return before(keys[a], keys[b]); });
    };
    if (added.size() + removed.size() > kMostInPlace) return sortAfresh();
    const auto shownPlace = [&](const std::string& id) {
        return std::lower_bound(
            shown.begin(), shown.end(), id,
            [&](std::size_t key, const std::string& value) { return before(keys[key], value); });
    };
    for (const auto& id : removed) {
        // Both places are looked up before anything is erased, because shownPlace() reads the keys
        // through the positions in `shown`.
        const auto key =
            static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), id) - keys.begin());
        auto at = shownPlace(id);
        // Not where the order puts it: the comparison changed its mind (a new locale).
        if (at == shown.end() || *at != key) return sortAfresh();
        shown.erase(at);
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(key));
        // Positions after the erased key move down by one: with shown [1, 0, 2], taking out key 1
        // leaves [0, 2], which becomes [0, 1].
        for (auto& k : shown) k -= k > key ? 1 : 0;
    }
    for (auto& id : added) {
        const auto key =
            static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), id) - keys.begin());
        const auto at = shownPlace(id);
        // The reverse of the removal: positions from `key` on move up to make room. Putting key 1
        // in front of [0, 1] first makes [0, 2], then [1, 0, 2]. The key itself goes in last,
        // since shownPlace() needs the old positions and the insertion moves `id` away.
        for (auto& k : shown) k += k >= key ? 1 : 0;
        shown.insert(at, key);
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(key), std::move(id));
    }
}

std::vector<RunningAppChoice> PerAppColorsEditorModel::runningAppChoices() const {
    const auto present = settings_.sharedPerAppColors();
    std::vector<RunningAppChoice> out;
    for (const auto& app : workspace_.runningApplications()) {
        // Apps that have quit or are not of the regular kind are left out, as are those without an
        // identifier to store a colour under and those already in the map.
        if (app->isTerminated() || app->activationPolicy() != ActivationPolicy::regular) continue;
        auto id = app->bundleIdentifier();
        if (!id || id->empty() || present->count(*id)) continue;
        out.push_back({*id, app->localizedName().value_or(*id), app->icon()});
    }
    // Stable, so apps whose names compare equal stay in the order the workspace gave them.
    std::stable_sort(out.begin(), out.end(), [this](const auto& a, const auto& b) {
        return compare_(a.localizedName, b.localizedName) < 0;
    });
    return out;
}

// An existing override keeps its colour. A new one starts with the general indicator colour,
// copied as text, so later changes to that colour do not reach it.
void PerAppColorsEditorModel::addOverride(const std::string& bundleIdentifier) {
    if (settings_.sharedPerAppColors()->count(bundleIdentifier)) return;
    PerAppColors map = settings_.perAppColors();
    map[bundleIdentifier] = settings_.indicatorColorText();
    settings_.setPerAppColors(std::move(map));
}

// Returns what the field should show next: empty after an identifier, even one already present, or
// the given text untouched when it holds only blanks.
std::string PerAppColorsEditorModel::addManual(const std::string& field) {
    const std::string id = trimmed(field);
    if (id.empty()) return field;
    addOverride(id);
    return {};
}

void PerAppColorsEditorModel::setColor(const std::string& bundleIdentifier, const Color& color) {
    PerAppColors map = settings_.perAppColors();
    // Adds the identifier if it is not in the map, so a colour picked for a row just removed would
    // bring the row back.
    map[bundleIdentifier] = color_text::format(color);
    settings_.setPerAppColors(std::move(map));
}

void PerAppColorsEditorModel::remove(const std::string& bundleIdentifier) {
    PerAppColors map = settings_.perAppColors();
    // Nothing was erased, so nothing is written.
    if (!map.erase(bundleIdentifier)) return;
    settings_.setPerAppColors(std::move(map));
}

// Returns null when no instance is still running; callers test for it.
RunningApplicationRef PerAppColorsEditorModel::firstRunning(const std::string& bundleIdentifier) const {
    for (const auto& app : workspace_.runningApplications(bundleIdentifier))
        if (!app->isTerminated()) return app;
    return nullptr;
}

// A running app's own name comes first, then the name of the installed one; an app that is neither
// is shown by its identifier, so there is something to display in each case.
std::string PerAppColorsEditorModel::appDisplayName(const std::string& bundleIdentifier) const {
    if (auto app = firstRunning(bundleIdentifier)) {
        if (auto name = app->localizedName()) return *name;
    }
    if (auto url = workspace_.urlForApplication(bundleIdentifier)) {
        if (auto name = workspace_.displayName(*url)) return *name;
    }
    return bundleIdentifier;
}

// The other way round from the name: the installed file's icon is preferred, and a running app is
// asked when there is no file or it gives no icon.
std::optional<AppIcon> PerAppColorsEditorModel::appIcon(const std::string& bundleIdentifier) const {
    if (auto url = workspace_.urlForApplication(bundleIdentifier)) {
        if (auto icon = workspace_.iconForFile(*url)) return icon;
    }
    if (auto app = firstRunning(bundleIdentifier)) return app->icon();
    return std::nullopt;
}

}  // namespace rivurazi::ui
