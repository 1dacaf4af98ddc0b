// Temporary stand-in for the settings store so that the Dock observation code links and can be
// tested before the real store lands. Dropped when the settings implementation is merged.
#include <algorithm>
#include <cmath>

#include "platform/log_categories.h"
#include "settings/app_settings.h"
#include "settings/dock_style.h"

namespace rivurazi {

// These texts are what setIndicatorShape stores, so each must stay a text that
// indicatorShapeFromText accepts; otherwise a saved shape reads back as the circle. The return
// after the switch serves a value outside the three cases.
std::string_view caseName(IndicatorShape shape) {
    switch (shape) {
        case IndicatorShape::circle:
            return "circle";
        case IndicatorShape::pill:
            return "pill";
        case IndicatorShape::bar:
            return "bar";
    }
    return "circle";
}

// Matches the exact spelling, case included: "pill" gives the shape, "Pill" gives nullopt and
// leaves the choice of a fallback to the caller.
std::optional<IndicatorShape> indicatorShapeFromText(std::string_view text) {
    if (text == "circle") return IndicatorShape::circle;
    if (text == "pill") return IndicatorShape::pill;
    if (text == "bar") return IndicatorShape::bar;
    return std::nullopt;
}

namespace styles {
// Built on the first call and kept until the program ends, so references into the list stay valid.
// The order matters: defaultBuiltIn picks by position. The ids are dereferenced unchecked and have
// to parse.
const std::vector<DockStyle>& builtIn() {
    static const std::vector<DockStyle> list = {
        DockStyle{*Uuid::parse(kDarkId), "Dark", "#000000", "#000000", 0, false, false, 0.5},
        DockStyle{*Uuid::parse(kDotLineId), "Dot line", "#000000", "#FFFFFF", 0.1, false, false, 0.6},
    };
    return list;
}
// Index 1 is "Dot line". Putting another style before it changes what selectedStyle falls back to.
const DockStyle& defaultBuiltIn() {
    return builtIn()[1];
}
bool isBuiltIn(const Uuid& id) {
    return std::any_of(builtIn().begin(), builtIn().end(), [&](const DockStyle& s) { return s.id == id; });
}
}  // namespace styles

// Two steps after construction, because installObservers calls weak_from_this, which yields an
// empty pointer until a shared_ptr owns the object. Called from the constructor, the observer
// would never find its store.
std::shared_ptr<AppSettings> AppSettings::make(Platform& platform, RefreshRequester requestRefresh) {
    std::shared_ptr<AppSettings> s(new AppSettings(platform, std::move(requestRefresh)));
    s->registerDefaults();
    s->installObservers();
    return s;
}

AppSettings::AppSettings(Platform& platform, RefreshRequester requestRefresh)
    : platform_(platform),
      defaults_(platform.standardDefaults()),
      requestRefresh_(std::move(requestRefresh)),
      log_(platform.logSink(), platform.mainBundle().identifier.value_or(""), logcat::kSettings) {}

// Repeats the registered values of setting_rows.h, so a change to a default has to be made in both
// places. The selected style has no entry here; selectedStyle supplies its own fallback.
void AppSettings::registerDefaults() {
    defaults_.registerDefaults({{keys::kEnabled, true},
                                {keys::kShowMenuBarIcon, true},
                                {keys::kIndicatorsEnabled, true},
                                {keys::kIndicatorColorHex, "#FFFFFF"},
                                {keys::kIndicatorSize, 4.0},
                                {keys::kIndicatorDistanceToIcon, 3.0},
                                {keys::kIndicatorShape, "circle"},
                                {keys::kIndicatorGlow, false},
                                {keys::kHideAppleIndicators, false}});
}

void AppSettings::installObservers() {
    std::weak_ptr<AppSettings> weak = weak_from_this();
    externalDefaultsObserver_ = platform_.notificationCenter().addObserver(
        kUserDefaultsDidChangeNotification, [weak](const Notification& n) {
            // The callback holds the store weakly, so the subscription does not keep it alive.
            auto self = weak.lock();
            if (!self) return;
            // any_cast on a pointer gives null when the object holds another type, so only a
            // notification that names a different UserDefaults is dropped; one without such a
            // sender passes.
            if (auto sender = std::any_cast<UserDefaults*>(&n.object); sender && *sender != &self->defaults_)
                return;
            // The reaction waits for a turn of the main loop, and the store may be gone by then,
            // hence the second lock.
            self->platform_.mainLoop().post([weak] {
                if (auto s = weak.lock()) s->reactToOutsideChange();
            });
        });
}

void AppSettings::reactToOutsideChange() {
    // Synchronized before anyone is told, so that listeners and the requested refresh read the
    // values changed outside.
    defaults_.synchronize();
    changeSignal_.emit();
    if (requestRefresh_) requestRefresh_(DockRefreshTrigger::defaultsNotification);
}

// The fallback covers both a missing value and one that is not a boolean.
bool AppSettings::readBool(const char* key, bool fallback) const {
    auto v = defaults_.object(key);
    return v && v->asBool() ? *v->asBool() : fallback;
}

// A listener that reads the setting inside the signal still gets the old value; it has to wait for
// a later turn, as SettingsObserver does.
void AppSettings::writeValue(const char* key, const Value& value) {
    changeSignal_.emit();
    defaults_.set(key, value);
}

bool AppSettings::enabled() const {
    return readBool(keys::kEnabled, false);
}
void AppSettings::setEnabled(bool v) {
    writeValue(keys::kEnabled, v);
}
bool AppSettings::showMenuBarIcon() const {
    return readBool(keys::kShowMenuBarIcon, false);
}
bool AppSettings::indicatorsEnabled() const {
    return readBool(keys::kIndicatorsEnabled, false);
}
void AppSettings::setIndicatorsEnabled(bool v) {
    writeValue(keys::kIndicatorsEnabled, v);
}
bool AppSettings::indicatorGlow() const {
    return readBool(keys::kIndicatorGlow, false);
}
void AppSettings::setIndicatorGlow(bool v) {
    writeValue(keys::kIndicatorGlow, v);
}

double AppSettings::indicatorSize() const {
    auto v = defaults_.object(keys::kIndicatorSize);
    auto n = v ? v->asNumber() : std::nullopt;
    // Finiteness is tested before clamping because NaN has no place in a range. A stored 20 reads
    // as 14 and 1 as 2, while infinity, NaN, text or nothing at all reads as 4.
    return n && std::isfinite(*n) ? std::clamp(*n, 2.0, 14.0) : 4.0;
}
void AppSettings::setIndicatorSize(double v) {
    writeValue(keys::kIndicatorSize, std::clamp(v, 2.0, 14.0));
}

double AppSettings::indicatorDistanceToIcon() const {
    auto v = defaults_.object(keys::kIndicatorDistanceToIcon);
    auto n = v ? v->asNumber() : std::nullopt;
    // Zero is a valid distance and is kept; -1 reads as 0, 15 as 12, and an unusable value as 3.
    return n && std::isfinite(*n) ? std::clamp(*n, 0.0, 12.0) : 3.0;
}
void AppSettings::setIndicatorDistanceToIcon(double v) {
    writeValue(keys::kIndicatorDistanceToIcon, std::clamp(v, 0.0, 12.0));
}

IndicatorShape AppSettings::indicatorShape() const {
    auto v = defaults_.object(keys::kIndicatorShape);
    auto s = v ? v->asString() : nullptr;
    return s ? indicatorShapeFromText(*s).value_or(IndicatorShape::circle) : IndicatorShape::circle;
}
void AppSettings::setIndicatorShape(IndicatorShape shape) {
    writeValue(keys::kIndicatorShape, std::string(caseName(shape)));
}

// The draft lives in memory only and never reaches the defaults. Unlike writeValue, this stores
// first and announces second, so a listener may read the new draft at once.
void AppSettings::setEditingDraft(std::optional<DockStyle> draft) {
    editingDraft_ = std::move(draft);
    changeSignal_.emit();
}

// A missing value, a text that is no UUID and an id that matches no style in the list all end at
// the default built-in, so callers always get a style.
DockStyle AppSettings::selectedStyle() const {
    auto v = defaults_.object(keys::kSelectedStyleID);
    if (auto s = v ? v->asString() : nullptr) {
        if (auto id = Uuid::parse(*s)) {
            for (auto& style : styles::builtIn())
                if (style.id == *id) return style;
        }
    }
    return styles::defaultBuiltIn();
}

// The id is stored unchecked; selectedStyle deals with an unknown one when reading.
void AppSettings::selectStyle(const Uuid& id) {
    writeValue(keys::kSelectedStyleID, id.text());
}

}  // namespace rivurazi
