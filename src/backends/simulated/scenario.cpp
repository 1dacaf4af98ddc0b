/*
 * Turns a JSON text into a Scenario: screens, mouse, trust, Dock preferences, Dock and
 * applications. parse() begins with the standard scenario and replaces the sections the document
 * has, each through a read function that checks kinds, ranges and member names. They share one
 * Reader, which keeps the first error with its path. A false result passes straight up to parse(),
 * which then returns the error and drops the half-filled scenario.
 */
#include "backends/simulated/scenario.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/accessibility_names.h"

namespace rivurazi::sim {

namespace {

using Json = nlohmann::json;

// A million points lies far beyond any arrangement of real screens, and keeps every sum, scaling
// and conversion to whole pixels that the drawing does exact and defined.
constexpr double kMaxCoordinate = 1e6;
// An hour: the program gives up on a Dock relaunch after 10 s, so any longer delay looks the same
// to it, and every conversion to a clock's ticks stays far from overflow.
constexpr double kMaxDelay = 3600;

// Walks the document and stops at the first fault, remembering where it was.
class Reader {
  public:
    const std::string& error() const { return error_; }

    // Returns false in each case, so a caller can report and give up in one statement. Only the
    // first problem is stored, and an empty path is shown as "document". A bad process number
    // reads "scenario: dock.pid: expected a whole number from 1 to 2147483647".
    bool fail(const std::string& path, const std::string& problem) {
        if (error_.empty())
            error_ = "scenario: " + (path.empty() ? std::string("document") : path) + ": " + problem;
        return false;
    }

    // Must pass before a caller looks up members. It rejects names outside the list, so a misspelt
    // member is an error and not silently ignored. It does not ask for members to be present;
    // callers check the required ones themselves.
    bool object(const Json& j, const std::string& path, std::initializer_list<const char*> members) {
        if (!j.is_object()) return fail(path, "expected an object");
        std::set<std::string> known(members.begin(), members.end());
        for (auto& [key, value] : j.items())
            if (!known.count(key)) return fail(join(path, key), "unknown member");
        return true;
    }

    bool boolean(const Json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) return fail(path, "expected true or false");
        out = j.get<bool>();
        return true;
    }

    // `out` is already overwritten when the empty check fails. That does no harm here, since any
    // failure discards the whole scenario.
    bool text(const Json& j, const std::string& path, std::string& out, bool allowEmpty = true) {
        if (!j.is_string()) return fail(path, "expected a text");
        out = j.get<std::string>();
        if (!allowEmpty && out.empty()) return fail(path, "must not be empty");
        return true;
    }

    // Both limits are allowed values: a delay of 0 or of 3600 passes.
    bool number(const Json& j, const std::string& path, double& out, double min, double max) {
        if (!j.is_number()) return fail(path, "expected a number");
        out = j.get<double>();
        if (!std::isfinite(out) || out < min || out > max)
            return fail(path, "expected a number from " + trimmed(min) + " to " + trimmed(max));
        return true;
    }

    // `shape` only words the message. The path is that of the whole array, so an error in a
    // rectangle names the rectangle and not the element.
    bool coordinate(const Json& j, const std::string& path, double& out, const char* shape) {
        if (!j.is_number()) return fail(path, std::string("expected ") + shape + " of numbers");
        out = j.get<double>();
        if (!std::isfinite(out) || std::abs(out) > kMaxCoordinate)
            return fail(path, "coordinates must be numbers from -" + trimmed(kMaxCoordinate) + " to " +
                                  trimmed(kMaxCoordinate));
        return true;
    }

    bool rect(const Json& j, const std::string& path, Rect& out) {
        if (!j.is_array() || j.size() != 4) return fail(path, "expected [x, y, width, height]");
        double v[4];
        for (std::size_t i = 0; i < 4; ++i)
            if (!coordinate(j[i], path, v[i], "[x, y, width, height]")) return false;
        // Zero is allowed, so a rectangle may be empty. Only the sizes are limited this way; x and
        // y may be negative.
        if (v[2] < 0 || v[3] < 0) return fail(path, "width and height must not be negative");
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }

    // Top-level members have no prefix: "" and "dock" give "dock", then "dock" and "pid" give
    // "dock.pid".
    static std::string join(const std::string& path, const std::string& member) {
        return path.empty() ? member : path + "." + member;
    }
    static std::string index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    // std::to_string writes six decimals, and the loop strips trailing zeros up to and including
    // the dot. Thus "3600.000000" becomes "3600": the zeros of the whole part stay, because the
    // loop ends with the dot.
    static std::string trimmed(double v) {
        auto s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    }
    std::string error_;
};

// Accepts exactly '#' and six hex digits, in either case. "#3366CC" splits into 33, 66 and CC,
// that is 51, 102 and 204, and gives 0.2, 0.4 and 0.8.
std::optional<Color> parseHexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        auto part = text.substr(1 + 2 * i, 2);
        char* end = nullptr;
        long n = std::strtol(part.c_str(), &end, 16);
        // The end pointer alone is not enough: strtol skips leading blanks and takes a sign, so "
        // 5" or "+5" would pass as a pair. Testing both characters rules that out.
        if (!end || *end != '\0' || !std::isxdigit(static_cast<unsigned char>(part[0])) ||
            !std::isxdigit(static_cast<unsigned char>(part[1])))
            return std::nullopt;
        v[i] = static_cast<int>(n);
    }
    return Color::srgb(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0);
}

bool readScreens(Reader& r, const Json& j, std::vector<Screen>& out) {
    if (!j.is_array()) return r.fail("screens", "expected an array");
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto path = Reader::index("screens", i);
        if (!r.object(j[i], path, {"frame", "visibleFrame"})) return false;
        Screen s;
        // Looking up a missing key in a const Json is undefined, so the lookups in these functions
        // come after a contains() check.
        if (!j[i].contains("frame")) return r.fail(Reader::join(path, "frame"), "missing");
        if (!r.rect(j[i]["frame"], Reader::join(path, "frame"), s.frame)) return false;
        // Without a visibleFrame the whole screen counts as visible.
        s.visibleFrame = s.frame;
        if (j[i].contains("visibleFrame") &&
            !r.rect(j[i]["visibleFrame"], Reader::join(path, "visibleFrame"), s.visibleFrame))
            return false;
        out.push_back(s);
    }
    return true;
}

bool readPreferences(Reader& r, const Json& j, ValueMap& out) {
    // Any member name is allowed here; only the value kinds are checked.
    if (!j.is_object()) return r.fail("dockPreferences", "expected an object");
    // Integers are tested before numbers in general, because they pass that test too: 48 is kept
    // as an integer, 48.5 as a double. Null, arrays and objects are refused.
    for (auto& [key, value] : j.items()) {
        auto path = Reader::join("dockPreferences", key);
        if (value.is_boolean()) {
            out.insert_or_assign(key, Value(value.get<bool>()));
        } else if (value.is_number_integer()) {
            out.insert_or_assign(key, Value(value.get<std::int64_t>()));
        } else if (value.is_number()) {
            out.insert_or_assign(key, Value(value.get<double>()));
        } else if (value.is_string()) {
            out.insert_or_assign(key, Value(value.get<std::string>()));
        } else {
            return r.fail(path, "expected a text, a number or true/false");
        }
    }
    return true;
}

// No member is required. An empty object gives an application tile, and the optional fields stay
// unset so that "not stated" differs from a stated false or an empty rectangle.
bool readTile(Reader& r, const Json& j, const std::string& path, Scenario::Tile& t) {
    if (!r.object(j, path, {"subrole", "bundleIdentifier", "name", "url", "running", "frame", "image"}))
        return false;
    t.subrole = ax::kApplicationDockItem;
    if (j.contains("subrole") && !r.text(j["subrole"], Reader::join(path, "subrole"), t.subrole, false))
        return false;
    if (j.contains("bundleIdentifier")) {
        std::string id;
        if (!r.text(j["bundleIdentifier"], Reader::join(path, "bundleIdentifier"), id, false)) return false;
        t.bundleIdentifier = id;
    }
    if (j.contains("name") && !r.text(j["name"], Reader::join(path, "name"), t.name)) return false;
    if (j.contains("url")) {
        std::string url;
        if (!r.text(j["url"], Reader::join(path, "url"), url)) return false;
        // The URL is parsed only to check it; the tile keeps the text as written.
        if (!Url::fromText(url)) return r.fail(Reader::join(path, "url"), "not a URL");
        t.url = url;
    }
    if (j.contains("running")) {
        bool running = false;
        if (!r.boolean(j["running"], Reader::join(path, "running"), running)) return false;
        t.running = running;
    }
    if (j.contains("frame")) {
        Rect f;
        if (!r.rect(j["frame"], Reader::join(path, "frame"), f)) return false;
        t.frame = f;
    }
    if (j.contains("image")) {
        Rect f;
        if (!r.rect(j["image"], Reader::join(path, "image"), f)) return false;
        t.image = f;
    }
    return true;
}

bool readDock(Reader& r, const Json& j, Scenario::Dock& d) {
    if (!r.object(j, "dock",
                  {"running", "pid", "list", "tiles", "relaunchDelay", "listFillDelay",
                   "restartNotifiesWorkspace"}))
        return false;
    if (j.contains("running") && !r.boolean(j["running"], "dock.running", d.running)) return false;
    if (j.contains("pid")) {
        // The range is checked on the 64-bit value, before the cast below narrows it to 32 bits.
        // The kind check comes first, so 12.5 is refused and not cut to 12.
        if (!j["pid"].is_number_integer() || j["pid"].get<std::int64_t>() < 1 ||
            j["pid"].get<std::int64_t>() > 0x7FFFFFFF)
            return r.fail("dock.pid", "expected a whole number from 1 to 2147483647");
        d.pid = static_cast<std::int32_t>(j["pid"].get<std::int64_t>());
    }
    // Read before the tiles, whose check below depends on `listFrame`. The order of the members in
    // the document does not matter.
    if (j.contains("list")) {
        if (!r.object(j["list"], "dock.list", {"frame"})) return false;
        if (j["list"].contains("frame")) {
            Rect f;
            if (!r.rect(j["list"]["frame"], "dock.list.frame", f)) return false;
            d.listFrame = f;
        }
    }
    if (j.contains("tiles")) {
        if (!j["tiles"].is_array()) return r.fail("dock.tiles", "expected an array");
        for (std::size_t i = 0; i < j["tiles"].size(); ++i) {
            Scenario::Tile t;
            auto path = Reader::index("dock.tiles", i);
            if (!readTile(r, j["tiles"][i], path, t)) return false;
            // A tile with a frame or image is accepted only when the list has a frame. If the
            // first tile has just an image, the error names dock.tiles[0].image; with both, it
            // names the frame.
            if (!d.listFrame && (t.frame || t.image))
                return r.fail(Reader::join(path, t.frame ? "frame" : "image"),
                              "a recorded tile needs dock.list.frame");
            d.tiles.push_back(std::move(t));
        }
    }
    if (j.contains("relaunchDelay") &&
        !r.number(j["relaunchDelay"], "dock.relaunchDelay", d.relaunchDelay, 0, kMaxDelay))
        return false;
    if (j.contains("listFillDelay") &&
        !r.number(j["listFillDelay"], "dock.listFillDelay", d.listFillDelay, 0, kMaxDelay))
        return false;
    if (j.contains("restartNotifiesWorkspace") &&
        !r.boolean(j["restartNotifiesWorkspace"], "dock.restartNotifiesWorkspace",
                   d.restartNotifiesWorkspace))
        return false;
    return true;
}

bool readApp(Reader& r, const Json& j, const std::string& path, Scenario::App& a) {
    if (!r.object(j, path, {"bundleIdentifier", "name", "path", "activationPolicy", "running", "icon"}))
        return false;
    if (!j.contains("bundleIdentifier")) return r.fail(Reader::join(path, "bundleIdentifier"), "missing");
    if (!r.text(j["bundleIdentifier"], Reader::join(path, "bundleIdentifier"), a.bundleIdentifier, false))
        return false;
    // The identifier serves as the name unless the document gives one. An empty name that is given
    // is kept.
    a.name = a.bundleIdentifier;
    if (j.contains("name") && !r.text(j["name"], Reader::join(path, "name"), a.name)) return false;
    if (j.contains("path")) {
        if (!r.text(j["path"], Reader::join(path, "path"), a.path)) return false;
        if (a.path.empty() || a.path.front() != '/')
            return r.fail(Reader::join(path, "path"), "must be an absolute path");
    }
    if (j.contains("activationPolicy")) {
        std::string p;
        if (!r.text(j["activationPolicy"], Reader::join(path, "activationPolicy"), p)) return false;
        if (p == "regular") {
            a.activationPolicy = ActivationPolicy::regular;
        } else if (p == "accessory") {
            a.activationPolicy = ActivationPolicy::accessory;
        } else if (p == "prohibited") {
            a.activationPolicy = ActivationPolicy::prohibited;
        } else {
            // The match is exact, so "Regular" ends up here.
            return r.fail(Reader::join(path, "activationPolicy"),
                          "expected \"regular\", \"accessory\" or \"prohibited\"");
        }
    }
    if (j.contains("running") && !r.boolean(j["running"], Reader::join(path, "running"), a.running))
        return false;
    if (j.contains("icon")) {
        auto ipath = Reader::join(path, "icon");
        if (!r.object(j["icon"], ipath, {"color", "glyph"})) return false;
        AppIcon icon;
        if (j["icon"].contains("color")) {
            std::string c;
            if (!r.text(j["icon"]["color"], Reader::join(ipath, "color"), c)) return false;
            auto color = parseHexColor(c);
            if (!color) return r.fail(Reader::join(ipath, "color"), "expected \"#RRGGBB\"");
            icon.color = *color;
        }
        if (j["icon"].contains("glyph") &&
            !r.text(j["icon"]["glyph"], Reader::join(ipath, "glyph"), icon.glyph))
            return false;
        // An icon object without members still sets an icon, with the defaults of AppIcon; leaving
        // "icon" out leaves the field as it was.
        a.icon = icon;
    }
    return true;
}

}  // namespace

// Sections left out keep their standard content; a section that is present replaces the standard
// one whole and is not merged with it.
Scenario::Parsed Scenario::parse(std::string_view json) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested next.
    auto j = Json::parse(json.begin(), json.end(), nullptr, false);
    if (j.is_discarded()) return {std::nullopt, "scenario: document: not valid JSON"};
    Reader r;
    Scenario s = standard();
    // Moves the scenario out on success, so it must be the last step on whichever path calls it.
    auto done = [&](bool ok) -> Parsed {
        if (!ok) return {std::nullopt, r.error()};
        return {std::move(s), {}};
    };
    if (!r.object(j, "", {"screens", "mouse", "trusted", "dockPreferences", "dock", "apps"}))
        return done(false);
    if (j.contains("screens")) {
        // Cleared first because readScreens() appends. An empty array therefore leaves no screens
        // at all.
        s.screens.clear();
        if (!readScreens(r, j["screens"], s.screens)) return done(false);
    }
    if (j.contains("mouse")) {
        auto& m = j["mouse"];
        if (!m.is_array() || m.size() != 2) return done(r.fail("mouse", "expected [x, y]"));
        if (!r.coordinate(m[0], "mouse", s.mouse.x, "[x, y]") ||
            !r.coordinate(m[1], "mouse", s.mouse.y, "[x, y]"))
            return done(false);
    }
    if (j.contains("trusted") && !r.boolean(j["trusted"], "trusted", s.trusted)) return done(false);
    if (j.contains("dockPreferences")) {
        s.dockPreferences.clear();
        if (!readPreferences(r, j["dockPreferences"], s.dockPreferences)) return done(false);
    }
    if (j.contains("dock")) {
        // Starts from a fresh Dock, so a document that sets only the pid does not keep the
        // standard tiles.
        s.dock = Dock{};
        if (!readDock(r, j["dock"], s.dock)) return done(false);
    }
    if (j.contains("apps")) {
        s.apps.clear();
        if (!j["apps"].is_array()) return done(r.fail("apps", "expected an array"));
        std::set<std::string> seen;
        for (std::size_t i = 0; i < j["apps"].size(); ++i) {
            App a;
            auto path = Reader::index("apps", i);
            if (!readApp(r, j["apps"][i], path, a)) return done(false);
            // insert() reports false in `second` for an identifier already seen. The error points
            // at the later entry: if the first two match, at apps[1].bundleIdentifier.
            if (!seen.insert(a.bundleIdentifier).second)
                return done(r.fail(Reader::join(path, "bundleIdentifier"), "listed twice"));
            s.apps.push_back(std::move(a));
        }
    }
    return done(true);
}

// Builds the scenario used as the base of every parse: one screen, three Dock preferences, four
// applications with only Finder running, and seven tiles. The tiles have no frames, so no list
// frame is needed.
Scenario Scenario::standard() {
    Scenario s;
    // The visible part runs from y 80 to 875, leaving 80 points free at one edge and 25 at the
    // other. The mouse starts at the centre of the full frame.
    s.screens = {Screen{Rect(0, 0, 1440, 900), Rect(0, 80, 1440, 795)}};
    s.mouse = Point{720, 450};
    s.dockPreferences = {
        {"orientation", Value("bottom")}, {"tilesize", Value(48)}, {"show-process-indicators", Value(true)}};
    auto app = [](const char* id, const char* name, const char* path, bool running, const char* glyph,
                  Color c) {
        return App{id, name, path, ActivationPolicy::regular, running, AppIcon{c, glyph}};
    };
    s.apps = {
        app("com.apple.finder", "Finder", "/System/Library/CoreServices/Finder.app", true, "F",
            Color::srgb(0.2, 0.55, 0.95)),
        app("com.apple.Safari", "Safari", "/Applications/Safari.app", false, "S", Color::srgb(0.1, 0.5, 0.9)),
        app("com.apple.mail", "Mail", "/System/Applications/Mail.app", false, "M",
            Color::srgb(0.3, 0.6, 1.0)),
        app("com.apple.Notes", "Notes", "/System/Applications/Notes.app", false, "N",
            Color::srgb(1.0, 0.8, 0.2)),
    };
    // One tile for each application, in the same order. The tile's own running field stays unset.
    for (auto& a : s.apps) {
        Tile t;
        t.subrole = ax::kApplicationDockItem;
        t.bundleIdentifier = a.bundleIdentifier;
        t.name = a.name;
        s.dock.tiles.push_back(t);
    }
    // The values follow the order of Tile's fields. The separator has a subrole only; the folder
    // below adds a name and a URL, the trash just a name.
    s.dock.tiles.push_back(Tile{ax::kSeparatorDockItem, {}, "", {}, {}, {}, {}});
    s.dock.tiles.push_back(
        Tile{ax::kFolderDockItem, {}, "Downloads", "file:///Users/user/Downloads/", {}, {}, {}});
    s.dock.tiles.push_back(Tile{ax::kTrashDockItem, {}, "Trash", {}, {}, {}, {}});
    return s;
}

}  // namespace rivurazi::sim
