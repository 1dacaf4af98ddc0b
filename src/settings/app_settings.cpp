/*
 * Reads and writes the application's settings in the defaults domain, falling back to a row's
 * default when a stored value has the wrong type or cannot be read. Getters go to the defaults on
 * each call, so a change made elsewhere needs no reload, only the change signal. Setters funnel
 * through writeValue, which emits that signal and marks the write as our own, so the observers can
 * tell it from an outside change. Styles and per-app colours are stored as encoded bytes, and
 * bytes that do not decode are copied to a backup key before being replaced. At start, settings
 * under older keys are turned into a style.
 */
#include "settings/app_settings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "build_config.h"
#include "platform/log_categories.h"
#include "settings/color_text.h"
#include "settings/setting_rows.h"

namespace rivurazi {

namespace {

namespace rows = setting_rows;

constexpr const char* kBlackText = "#000000";
constexpr const char* kMigratedStyleName = "My style";
constexpr const char* kMigratedLineHex = "#FF8A00";

// Used for a legacy number that is absent, is not a number or is not finite.
constexpr double kLegacyOpacityDefault = 0.5, kLegacyMidpointDefault = 0.5;

// A row holding std::monostate has no fallback and gives nothing. Text is copied into a
// std::string because Value has no constructor for a view; other types pass straight to the
// constructor for their type.
std::optional<Value> registeredValue(const SettingRow& row) {
    return std::visit(
        [](const auto& v) -> std::optional<Value> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return std::nullopt;
            else if constexpr (std::is_same_v<V, std::string_view>)
                return Value(std::string(v));
            else
                return Value(v);
        },
        row.registered);
}

// Reduces decoding to a yes or no, in the function-pointer shape that preserveUnreadable takes.
bool stylesDecode(const Bytes& bytes) {
    return styles::decode(bytes).has_value();
}
bool perAppColorsDecode(const Bytes& bytes) {
    return per_app_colors::decode(bytes).has_value();
}

}  // namespace

AppSettings::AppSettings(Platform& platform, Hooks hooks)
    : platform_(platform),
      defaults_(platform.standardDefaults()),
      hooks_(std::move(hooks)),
      log_(platform.logSink(), platform.mainBundle().identifier.value_or(build::kBundleIdentifier),
           logcat::kSettings) {}

// The order matters. Migration runs before the observers exist, so its writes are not heard as
// outside changes, and installObservers needs weak_from_this, which works only once a shared_ptr
// owns the object; that is why this work is not in the constructor.
std::shared_ptr<AppSettings> AppSettings::make(Platform& platform, Hooks hooks) {
    std::shared_ptr<AppSettings> store(new AppSettings(platform, std::move(hooks)));
    store->registerDefaults();
    store->migrateLegacySettings();
    store->installObservers();
    return store;
}

void AppSettings::registerDefaults() {
    ValueMap registered;
    for (const SettingRow& row : rows::kAll)
        if (auto value = registeredValue(row)) registered.emplace(row.key, std::move(*value));
    defaults_.registerDefaults(registered);
}

// MARK: - Outside changes

void AppSettings::installObservers() {
    // The callbacks hold the store weakly: a strong reference kept in its own observers would stop
    // it from ever being destroyed.
    std::weak_ptr<AppSettings> weak = weak_from_this();
    externalDefaultsObserver_ = platform_.notificationCenter().addObserver(
        kUserDefaultsDidChangeNotification, [weak](const Notification& n) {
            auto self = weak.lock();
            if (!self) return;
            // Another defaults object (another domain) is none of our business; anything else
            // may have touched ours.
            const UserDefaults* sender = nullptr;
            // any_cast matches the exact type, so the const and non-const pointers are tried
            // separately. With neither, sender stays null and the notification counts as an
            // outside change, even during a store of our own.
            if (auto p = std::any_cast<UserDefaults*>(&n.object)) sender = *p;
            if (auto p = std::any_cast<const UserDefaults*>(&n.object)) sender = *p;
            if (sender && sender != &self->defaults_) return;
            // Our own write was announced by the change signal before it was stored.
            if (sender && self->storing_) return;
            self->reactToOutsideChange();
        });
    distributedPrefsObserver_ = platform_.distributedNotificationCenter().addObserver(
        kApplePrefsChangedNotification, [weak](const Notification&) {
            if (auto self = weak.lock()) self->reactToOutsideChange();
        });
    const auto& bundleId = platform_.mainBundle().identifier;
    // Without a bundle identifier there is no name to listen under, so the two observers above
    // have to do.
    if (!bundleId || bundleId->empty()) return;
    // Darwin notifications arrive on any thread; only the hop to the main loop happens there.
    MainLoop* mainLoop = &platform_.mainLoop();
    darwinObserver_ =
        platform_.darwinNotificationCenter().addObserver(*bundleId, [weak, mainLoop](const std::string&) {
            // The weak pointer is locked only on the main loop, so the notifying thread never
            // holds the store and cannot end up destroying it. The loop is captured as a raw
            // pointer and must outlive this observer.
            mainLoop->post([weak] {
                if (auto self = weak.lock()) self->reactToOutsideChange();
            });
        });
}

// Synchronizes first, so that listeners of the signal read the new values. A failed synchronize
// does not hold back the signal, and the hook runs after the signal.
void AppSettings::reactToOutsideChange() {
    defaults_.synchronize();
    changeSignal_.emit();
    if (hooks_.heardOutsideChange) hooks_.heardOutsideChange();
}

// MARK: - Reading and writing

bool AppSettings::readBool(const SettingRow& row) const {
    // object already includes the registered fallback; the row's default also covers a value of
    // another type. A stored integer 1 is not a Boolean and reads as the default.
    auto v = defaults_.object(row.key);
    return v ? v->asBool().value_or(row.boolDefault()) : row.boolDefault();
}

// Tells two kinds of bad value apart: one that is missing, not a number or not finite gives the
// default, while a finite one outside the range is clamped into it.
double AppSettings::readClampedNumber(const SettingRow& row) const {
    auto v = defaults_.object(row.key);
    auto n = v ? v->asNumber() : std::nullopt;
    if (!n || !std::isfinite(*n)) return row.numberDefault();
    return row.numberRange().clamp(*n);
}

// A NaN has no place in the range; such a write is dropped rather than stored.
void AppSettings::writeClampedNumber(const SettingRow& row, double v) {
    if (std::isnan(v)) return;
    // Only NaN is dropped; an infinity gets this far and is left to the clamp.
    writeValue(row.key, row.numberRange().clamp(v));
}

void AppSettings::writeValue(const char* key, const Value& value) {
    // Goes out before the value is stored, so a listener that reads during this call still gets
    // the old value.
    changeSignal_.emit();
    // A write can start inside another, for instance from a listener of the defaults notification.
    // The inner one finds storing_ already true, so outer is false and the flag stays set until
    // the outermost write is done.
    const bool outer = !std::exchange(storing_, true);
    defaults_.set(key, value);
    if (outer) storing_ = false;
}

// Must run before the new value is written, as it copies what is stored at that moment. Nothing
// stored, empty bytes and bytes that decode need no copy; a value of another type, such as a
// string, is kept just like damaged bytes.
void AppSettings::preserveUnreadable(const char* key, const char* backupKey, bool (*decodes)(const Bytes&)) {
    auto stored = defaults_.storedObject(key);
    if (!stored) return;
    if (auto bytes = stored->asBytes(); bytes && (bytes->empty() || decodes(*bytes))) return;
    defaults_.set(backupKey, *stored);
    log_.log("%{public}s did not decode; kept the stored %{public}s under %{public}s before replacing it",
             key, stored->typeName(), backupKey);
}

bool AppSettings::enabled() const {
    return readBool(rows::kEnabled);
}
void AppSettings::setEnabled(bool v) {
    writeValue(keys::kEnabled, v);
}
bool AppSettings::showMenuBarIcon() const {
    return readBool(rows::kShowMenuBarIcon);
}
void AppSettings::setShowMenuBarIcon(bool v) {
    writeValue(keys::kShowMenuBarIcon, v);
}
bool AppSettings::indicatorsEnabled() const {
    return readBool(rows::kIndicatorsEnabled);
}
void AppSettings::setIndicatorsEnabled(bool v) {
    writeValue(keys::kIndicatorsEnabled, v);
}
bool AppSettings::indicatorGlow() const {
    return readBool(rows::kIndicatorGlow);
}
void AppSettings::setIndicatorGlow(bool v) {
    writeValue(keys::kIndicatorGlow, v);
}
bool AppSettings::hideAppleIndicators() const {
    return readBool(rows::kHideAppleIndicators);
}

void AppSettings::setHideAppleIndicators(bool v) {
    writeValue(keys::kHideAppleIndicators, v);
    // Runs after the store, so the hook reads the new value, unlike listeners of the change
    // signal.
    if (hooks_.storedHideAppleIndicators) hooks_.storedHideAppleIndicators();
}

double AppSettings::indicatorSize() const {
    return readClampedNumber(rows::kIndicatorSize);
}

void AppSettings::setIndicatorSize(double v) {
    writeClampedNumber(rows::kIndicatorSize, v);
}

double AppSettings::indicatorDistanceToIcon() const {
    return readClampedNumber(rows::kIndicatorDistanceToIcon);
}

void AppSettings::setIndicatorDistanceToIcon(double v) {
    writeClampedNumber(rows::kIndicatorDistanceToIcon, v);
}

IndicatorShape AppSettings::indicatorShape() const {
    auto v = defaults_.object(keys::kIndicatorShape);
    // The pointer leads into v, which therefore has to stay alive in a local until the text has
    // been used.
    auto text = v ? v->asString() : nullptr;
    return text ? indicatorShapeFromText(*text).value_or(rows::kIndicatorShapeDefault)
                : rows::kIndicatorShapeDefault;
}

void AppSettings::setIndicatorShape(IndicatorShape shape) {
    // The case name is the stored form and indicatorShapeFromText reads it back, so the two must
    // agree; text it does not know reads as the default shape.
    writeValue(keys::kIndicatorShape, std::string(caseName(shape)));
}

Color AppSettings::indicatorColor() const {
    return color_text::parse(indicatorColorText()).value_or(Color::white());
}

// Gives the text as stored, without checking that it is a colour; indicatorColor does the parsing
// and turns unreadable text into white.
std::string AppSettings::indicatorColorText() const {
    auto v = defaults_.object(keys::kIndicatorColorHex);
    auto text = v ? v->asString() : nullptr;
    return text ? *text : std::string(rows::kIndicatorColorHex.textDefault());
}

void AppSettings::setIndicatorColor(const Color& color) {
    writeValue(keys::kIndicatorColorHex, color_text::format(color));
}

AppSettings::PerAppColors AppSettings::perAppColors() const {
    return *sharedPerAppColors();
}

// Keeps the last decoded map together with the bytes it came from. The bytes are fetched and
// compared on each call, so an outside change is noticed without clearing the cache, and unchanged
// bytes are not decoded twice. Callers share ownership, so a map they hold survives the cache
// being replaced.
std::shared_ptr<const AppSettings::PerAppColors> AppSettings::sharedPerAppColors() const {
    static const auto none = std::make_shared<const PerAppColors>();
    auto v = defaults_.object(keys::kIndicatorPerAppColors);
    auto bytes = v ? v->asBytes() : nullptr;
    if (!bytes) return none;
    DecodedPerAppColors& decoded = decodedPerAppColors_;
    if (!decoded.colors || decoded.bytes != *bytes) {
        auto colors = per_app_colors::decode(*bytes);
        // A failed decode is cached too, as an empty map marked unreadable, so setPerAppColors
        // knows that these bytes need a backup.
        decoded = {*bytes, std::make_shared<const PerAppColors>(colors.value_or(PerAppColors{})),
                   colors.has_value()};
    }
    return decoded.colors;
}

void AppSettings::setPerAppColors(PerAppColors colors) {
    const DecodedPerAppColors& decoded = decodedPerAppColors_;
    auto stored = defaults_.storedObject(keys::kIndicatorPerAppColors);
    auto storedBytes = stored ? stored->asBytes() : nullptr;
    // What was decoded from these very bytes needs no second decode to be known readable.
    if (!(decoded.colors && decoded.readable && storedBytes && *storedBytes == decoded.bytes))
        preserveUnreadable(keys::kIndicatorPerAppColors, keys::kIndicatorPerAppColorsUnreadable,
                           perAppColorsDecode);
    Bytes bytes = per_app_colors::encode(colors);
    writeValue(keys::kIndicatorPerAppColors, bytes);
    // Filled after the write, so the next read finds equal bytes and skips decoding. The colours
    // are moved only here because encode above still needed them.
    decodedPerAppColors_ = {std::move(bytes), std::make_shared<const PerAppColors>(std::move(colors)), true};
}

Color AppSettings::indicatorColorFor(const std::optional<std::string>& bundleIdentifier) const {
    if (bundleIdentifier) {
        // Held in a local so the map outlives the lookup. An entry whose text is not a colour
        // falls through to the common colour, just like an application without an entry.
        const auto colors = sharedPerAppColors();
        if (auto it = colors->find(*bundleIdentifier); it != colors->end())
            if (auto c = color_text::parse(it->second)) return *c;
    }
    return indicatorColor();
}

// The draft lives in memory only. Here the signal follows the assignment, so listeners see the new
// draft at once, whereas writeValue signals first.
void AppSettings::setEditingDraft(std::optional<DockStyle> draft) {
    editingDraft_ = std::move(draft);
    changeSignal_.emit();
}

// MARK: - Styles

std::vector<DockStyle> AppSettings::customStyles() const {
    auto v = defaults_.object(keys::kCustomStyles);
    auto bytes = v ? v->asBytes() : nullptr;
    // A missing value, one that is not bytes and one that does not decode all read as an empty
    // list.
    return bytes ? styles::decode(*bytes).value_or(std::vector<DockStyle>{}) : std::vector<DockStyle>{};
}

bool AppSettings::setCustomStyles(const std::vector<DockStyle>& list) {
    // Encoding comes first: if it fails, neither the stored list nor the backup key has been
    // touched.
    auto encoded = styles::encode(list);
    if (!encoded) {
        log_.log("%{public}s not written: a style holds a number that is not finite", keys::kCustomStyles);
        return false;
    }
    preserveUnreadable(keys::kCustomStyles, keys::kCustomStylesUnreadable, stylesDecode);
    writeValue(keys::kCustomStyles, bytesOf(*encoded));
    return true;
}

std::optional<Uuid> AppSettings::selectedStyleID() const {
    auto v = defaults_.object(keys::kSelectedStyleID);
    auto text = v ? v->asString() : nullptr;
    return text ? Uuid::parse(*text) : std::nullopt;
}

namespace {

// Built-ins first: a custom style carrying a built-in id never wins.
template <typename Custom>
DockStyle selectedAmong(const std::optional<Uuid>& id, const Custom& custom) {
    if (!id) return styles::defaultBuiltIn();
    for (auto& s : styles::builtIn())
        if (s.id == *id) return s;
    // custom is called only when no built-in matched, which spares decoding the stored list. A
    // list returned by value lives until the loop ends, and the match is copied out.
    for (auto& s : custom())
        if (s.id == *id) return s;
    return styles::defaultBuiltIn();
}

}  // namespace

DockStyle AppSettings::selectedStyle() const {
    return selectedAmong(selectedStyleID(), [this] { return customStyles(); });
}

DockStyle AppSettings::selectedStyle(const std::vector<DockStyle>& custom) const {
    // The explicit return type matters: a deduced one would copy the whole list.
    return selectedAmong(selectedStyleID(), [&custom]() -> const std::vector<DockStyle>& { return custom; });
}

void AppSettings::selectStyle(const Uuid& id) {
    // The id is not checked against the known styles; selectedStyle falls back to the default
    // built-in when nothing carries it.
    writeValue(keys::kSelectedStyleID, id.text());
}

// A style with a known id is replaced where it stands, keeping its place in the list; a new one
// goes to the end. The list is stored before the selection, so the id already resolves when it is
// selected.
void AppSettings::saveAndSelect(const DockStyle& style) {
    auto list = customStyles();
    auto it = std::find_if(list.begin(), list.end(), [&](const DockStyle& s) { return s.id == style.id; });
    if (it != list.end()) {
        *it = style;
    } else {
        list.push_back(style);
    }
    // Selecting a style that was not stored would only fall back to the default.
    if (!setCustomStyles(list)) return;
    selectStyle(style.id);
}

void AppSettings::deleteStyle(const Uuid& id) {
    // Asked before the deletion, because afterwards selectedStyle would no longer find the style
    // and would report the default built-in instead.
    bool wasSelected = selectedStyle().id == id;
    auto list = customStyles();
    std::erase_if(list, [&](const DockStyle& s) { return s.id == id; });
    setCustomStyles(list);
    if (wasSelected) selectStyle(styles::defaultBuiltIn().id);
}

// MARK: - Migration

namespace {

// This and the two helpers below read through storedObject, so a registered fallback is never
// taken for something that was actually saved.
std::optional<std::string> storedText(const UserDefaults& defaults, const char* key) {
    auto v = defaults.storedObject(key);
    if (auto text = v ? v->asString() : nullptr) return *text;
    return std::nullopt;
}

std::optional<double> storedFiniteNumber(const UserDefaults& defaults, const char* key) {
    auto v = defaults.storedObject(key);
    auto n = v ? v->asNumber() : std::nullopt;
    if (n && std::isfinite(*n)) return n;
    return std::nullopt;
}

std::optional<bool> storedBool(const UserDefaults& defaults, const char* key) {
    auto v = defaults.storedObject(key);
    return v ? v->asBool() : std::nullopt;
}

}  // namespace

std::optional<DockStyle> AppSettings::legacyCandidate() const {
    namespace legacy = keys::legacy;
    // Either of these two keys marks older settings; the other legacy keys alone do not produce a
    // style.
    if (!defaults_.storedObject(legacy::kColorHex) && !defaults_.storedObject(legacy::kUseGradient))
        return std::nullopt;
    auto color = storedText(defaults_, legacy::kColorHex).value_or(kBlackText);
    DockStyle s;
    s.id = Uuid::random();
    s.name = kMigratedStyleName;
    s.opacity = storedFiniteNumber(defaults_, legacy::kOpacity).value_or(kLegacyOpacityDefault);
    if (storedBool(defaults_, legacy::kUseGradient).value_or(false)) {
        s.dockHex = storedText(defaults_, legacy::kGradientStartHex).value_or(color);
        s.lineHex = storedText(defaults_, legacy::kGradientEndHex).value_or(kMigratedLineHex);
        // The old midpoint is turned round into a line size: 0.7 becomes 0.3, and an absent
        // midpoint gives 0.5. The sharp flag below is inverted likewise, so its absence means a
        // soft edge.
        s.lineSize =
            1 - storedFiniteNumber(defaults_, legacy::kGradientMidpoint).value_or(kLegacyMidpointDefault);
        s.softEdge = !storedBool(defaults_, legacy::kGradientSharp).value_or(false);
        s.alongDock = storedBool(defaults_, legacy::kGradientAlongDock).value_or(true);
    } else {
        s.dockHex = s.lineHex = color;
        s.lineSize = 0;
        s.softEdge = false;
        s.alongDock = false;
    }
    return s;
}

void AppSettings::migrateLegacySettings() {
    // A stored selection means there is nothing left to migrate, so later starts end here and a
    // choice already made is not overwritten.
    if (defaults_.storedObject(keys::kSelectedStyleID)) return;
    auto candidate = legacyCandidate();
    if (!candidate) {
        selectStyle(styles::defaultBuiltIn().id);
        return;
    }
    // Old settings that look like a built-in select that built-in instead of adding a custom copy
    // of it.
    for (auto& builtIn : styles::builtIn()) {
        if (styles::looksTheSame(*candidate, builtIn)) {
            selectStyle(builtIn.id);
            return;
        }
    }
    saveAndSelect(*candidate);
}

}  // namespace rivurazi
