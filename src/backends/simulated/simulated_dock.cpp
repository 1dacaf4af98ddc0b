/*
 * Simulates a Dock process whose tiles, geometry and accessibility tree can be changed and
 * observed. Later edits to tiles or preferences go through changed(), which recomputes frames in
 * layOut(), rewrites the node attributes and only then posts notifications on the list element.
 * Tiles outlive the process: start() builds fresh nodes for them and stop() drops those nodes, so
 * a restart keeps the tiles but not their elements. Delayed work carries a copy of the generation
 * counter, which configure() raises to void what was queued for the previous Dock.
 */
#include "backends/simulated/simulated_dock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace rivurazi::sim {

namespace {

constexpr double kEndPadding = 10;  // along the Dock, before the first and after the last tile
constexpr double kSidePadding = 2;  // across the Dock, around the tiles
constexpr double kScreenGap = 4;    // between the list and the screen edge

bool isSeparator(const SimulatedDockTile& tile) {
    return tile.subrole == ax::kSeparatorDockItem;
}
bool isApplication(const SimulatedDockTile& tile) {
    return tile.subrole == ax::kApplicationDockItem;
}

// Accepts a flag stored as a boolean, a number or text. Text must match a whole word in any letter
// case, so "YES" is true and "maybe" gives nothing, which leaves the default to the caller.
std::optional<bool> truthOf(const Value& v) {
    if (auto b = v.asBool()) return *b;
    if (auto n = v.asNumber()) return *n != 0;
    if (auto s = v.asString()) {
        std::string lower;
        // The cast to unsigned char matters because std::tolower is undefined for negative char
        // values.
        for (char c : *s) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        if (lower == "1" || lower == "true" || lower == "yes") return true;
        if (lower == "0" || lower == "false" || lower == "no") return false;
    }
    return std::nullopt;
}

}  // namespace

SimulatedDock::SimulatedDock(VirtualTimeline& timeline, SimulatedAccessibility& accessibility,
                             SimulatedWorkspace& workspace, SimulatedPreferencesDomain& preferences,
                             SimulatedScreens& screens)
    : timeline_(timeline),
      accessibility_(accessibility),
      workspace_(workspace),
      preferences_(preferences),
      screens_(screens) {
    runningObserver_ = workspace_.runningChanged().connect([this](const std::string& id, bool running) {
        // A Dock launch must not give the Dock a tile for itself. followsApplications_ is read
        // here, at the signal, so switching it afterwards does not affect a change already queued.
        if (id == kDockBundleIdentifier || !followsApplications_) return;
        // The Dock learns of launches and quits a moment later, in its own process.
        auto generation = *generation_;
        // After configure() a queued change belongs to the replaced tiles and is dropped. stop()
        // and restart() leave the counter alone, so a change queued around them still updates the
        // tiles that the next process shows.
        timeline_.schedule(VirtualTimeline::kExternalLane, Duration(0), [this, id, running, generation] {
            if (generation == *generation_) applicationRunningChanged(id, running);
        });
    });
}

SimulatedDock::~SimulatedDock() {
    ++*generation_;
}

void SimulatedDock::configure(std::vector<SimulatedDockTile> tiles, std::optional<Rect> recordedList,
                              bool running, std::optional<ProcessId> pid) {
    // Raised first so that pending relaunches, list fills and application changes cannot touch the
    // tiles installed below.
    ++*generation_;
    if (process_) stop(false);
    tiles_.clear();
    for (auto& t : tiles)
        tiles_.push_back(TileState{std::move(t), nullptr, nullptr, std::nullopt, std::nullopt});
    recordedList_ = recordedList;
    // Without a pid argument, one set earlier through setNextPid() stays in force for the next
    // launch.
    if (pid) nextPid_ = pid;
    if (running) {
        // start() looks at listFillDelay_ to decide whether the list begins empty, so a zero delay
        // gives a complete tree at once. The chosen delay is put back for later restarts.
        auto fill = listFillDelay_;
        listFillDelay_ = Duration(0);
        start(false);
        listFillDelay_ = fill;
    } else {
        layOut();
    }
}

std::optional<ProcessId> SimulatedDock::pid() const {
    if (!process_) return std::nullopt;
    return process_->app->processIdentifier();
}

// Needs a running process. The nodes share one life object, so stop() marks them all dead with a
// single write, including any still held through an element.
SimulatedNodePtr SimulatedDock::makeNode(const std::string& label) const {
    auto node = std::make_shared<SimulatedAccessibilityNode>();
    node->pid = process_->app->processIdentifier();
    node->life = process_->life;
    node->label = label;
    return node;
}

void SimulatedDock::makeTileNodes(TileState& tile) const {
    auto name = tile.tileModel.name.empty() ? tile.tileModel.subrole : tile.tileModel.name;
    tile.node = makeNode("tile " + name);
    tile.image = isSeparator(tile.tileModel) ? nullptr : makeNode("image " + name);
}

// Does nothing when a process exists, so a relaunch that comes due after a manual start is
// harmless.
void SimulatedDock::start(bool notify) {
    if (process_) return;
    // The hook may still change the preferences or the next pid, since both are read after it.
    if (willStart_) willStart_();
    readIndicatorPreference();
    ++launches_;
    Process p;
    p.life = std::make_shared<SimulatedProcessLife>();
    p.app = workspace_.launch(kDockBundleIdentifier, notify, nextPid_);
    // A requested pid serves one launch only.
    nextPid_.reset();
    process_ = std::move(p);
    process_->application = makeNode("application Dock");
    process_->list = makeNode("list");
    process_->listFilled = listFillDelay_ <= Duration(0);
    // Nodes must exist before layOut(), which writes attributes into them, and registration comes
    // last so that the tree is already filled in when it becomes reachable.
    for (auto& t : tiles_) makeTileNodes(t);
    layOut();
    accessibility_.registerApplication(process_->app->processIdentifier(), process_->application);
    if (!process_->listFilled) {
        auto generation = *generation_;
        auto pid = process_->app->processIdentifier();
        timeline_.schedule(VirtualTimeline::kExternalLane, listFillDelay_, [this, generation, pid] {
            // stop() does not raise the generation, so the pid comparison is what keeps this fill
            // from completing the list of a later process.
            if (generation != *generation_ || !process_ || process_->app->processIdentifier() != pid) return;
            process_->listFilled = true;
            changed({ax::kCreated, ax::kLayoutChanged});
        });
    }
}

void SimulatedDock::stop(bool notify) {
    if (!process_) return;
    auto p = std::move(*process_);
    // Cleared before the calls below, so isRunning() and pid() already report no Dock if one of
    // them leads back here.
    process_.reset();
    p.life->alive = false;
    accessibility_.unregisterApplication(p.app->processIdentifier());
    for (auto& t : tiles_) t.node = t.image = nullptr;
    workspace_.terminateProcess(p.app, notify);
}

void SimulatedDock::restart() {
    if (!process_) return;
    // Read once, so the end and the relaunch agree even if the setting changes during the delay.
    // In between there is no process, and a further restart() does nothing.
    bool notify = restartNotifies_;
    stop(notify);
    auto generation = *generation_;
    timeline_.schedule(VirtualTimeline::kExternalLane, relaunchDelay_, [this, generation, notify] {
        if (generation == *generation_) start(notify);
    });
}

// Called only from start(), so a changed preference takes effect with the next process, unlike
// size and orientation, which each layout reads again.
void SimulatedDock::readIndicatorPreference() {
    auto it = preferences_.values().find("show-process-indicators");
    showsIndicators_ = true;
    if (it != preferences_.values().end()) showsIndicators_ = truthOf(it->second).value_or(true);
}

// Gives a size from 16 to 128, so 500 becomes 128. A missing or unusable value gives 48.
double SimulatedDock::preferredTileSize() const {
    auto it = preferences_.values().find("tilesize");
    double t = 48;
    if (it != preferences_.values().end()) {
        if (auto n = it->second.asNumber()) {
            t = *n;
        } else if (auto s = it->second.asString()) {
            char* end = nullptr;
            double v = std::strtod(s->c_str(), &end);
            // Text counts only if it is a number to its last character: "64" gives 64, while
            // "64px" stops at the "p" and keeps 48. Empty text also stops at the terminator, hence
            // the extra test.
            if (end && *end == '\0' && !s->empty()) t = v;
        }
    }
    // strtod accepts "nan" and "inf", and clamp would let a NaN through.
    if (!std::isfinite(t)) t = 48;
    return std::clamp(t, 16.0, 128.0);
}

// Anything but the exact text "left" or "right" means the bottom.
std::string SimulatedDock::preferredOrientation() const {
    auto it = preferences_.values().find("orientation");
    if (it != preferences_.values().end()) {
        if (auto s = it->second.asString(); s && (*s == "left" || *s == "right")) return *s;
    }
    return "bottom";
}

// Only the size of the first screen is used; its origin is taken as 0, 0. With no screens the
// result is an empty rectangle.
Rect SimulatedDock::primaryScreen() const {
    if (screens_.list().empty()) return {};
    const Rect f = screens_.list().front().frame;
    return Rect(0, 0, f.width, f.height);
}

namespace {

// How far [low, high] moves to lie within [areaLow, areaHigh]; the low edge wins when it cannot.
double shiftInto(double low, double high, double areaLow, double areaHigh) {
    if (low < areaLow) return areaLow - low;
    // With an area from 20 to 200, a span of 150 to 250 moves by -50. A span of 30 to 230 is too
    // long: max(-30, -10) moves it by -10, so its low edge lands on 20.
    if (high > areaHigh) return std::max(areaHigh - high, areaLow - low);
    return 0;
}

Rect translated(const Rect& r, Point by) {
    return Rect(r.x + by.x, r.y + by.y, r.width, r.height);
}

}  // namespace

// A recorded Dock keeps its distance to the screen edge it sits on, measured from the area's edge.
Point SimulatedDock::recordedOffset() const {
    if (!recordedList_ || !area_) return {};
    const Rect screen = primaryScreen();
    const Rect& a = *area_;
    const Rect& l = *recordedList_;
    const auto orientation = preferredOrientation();
    if (orientation == "left")
        return {a.minX() - screen.minX(), shiftInto(l.minY(), l.maxY(), a.minY(), a.maxY())};
    if (orientation == "right")
        return {a.maxX() - screen.maxX(), shiftInto(l.minY(), l.maxY(), a.minY(), a.maxY())};
    // On a screen 900 high, an area that ends at 860 moves a bottom Dock up by 40. Along the edge
    // it moves only as far as it must to fit.
    return {shiftInto(l.minX(), l.maxX(), a.minX(), a.maxX()), a.maxY() - screen.maxY()};
}

// Only stores the area; frames and attributes follow at the next layout, for example through
// relayout().
void SimulatedDock::setArea(std::optional<Rect> area) {
    area_ = area;
}

void SimulatedDock::layOut() {
    if (recordedList_) {
        // Stored because listFrame() must apply the same shift as these tiles, even when area_ has
        // changed since. A tile recorded without a frame stays without one.
        recordedOffset_ = recordedOffset();
        for (auto& t : tiles_) {
            t.frame = t.tileModel.frame ? std::optional(translated(*t.tileModel.frame, recordedOffset_))
                                        : std::nullopt;
            t.imageFrame = t.tileModel.image ? std::optional(translated(*t.tileModel.image, recordedOffset_))
                                             : std::nullopt;
        }
    } else {
        const double size = preferredTileSize();
        // A size of 48 gives 66 across, an icon of 50, and 60 along the Dock for a tile or 12 for
        // a separator. One of each makes a list 10 + 60 + 12 + 10 = 92 long and 70 thick, placed
        // at x 674, y 826 at the bottom of a 1440 by 900 area.
        const double across = std::round(size * 1.375);
        const double icon = size + 2;
        double length = 2 * kEndPadding;
        auto alongOf = [&](const TileState& t) {
            return isSeparator(t.tileModel) ? std::round(size * 0.25) : std::round(size * 1.25);
        };
        for (auto& t : tiles_) length += alongOf(t);
        const double thickness = across + 2 * kSidePadding;
        const Rect a = area_.value_or(primaryScreen());
        const auto orientation = preferredOrientation();
        const bool vertical = orientation != "bottom";
        if (orientation == "bottom") {
            laidOutList_ =
                Rect(a.x + (a.width - length) / 2, a.maxY() - thickness - kScreenGap, length, thickness);
        } else if (orientation == "left") {
            laidOutList_ = Rect(a.x + kScreenGap, a.y + (a.height - length) / 2, thickness, length);
        } else {
            laidOutList_ =
                Rect(a.maxX() - thickness - kScreenGap, a.y + (a.height - length) / 2, thickness, length);
        }
        double offset = kEndPadding;
        // Tiles follow each other without gaps. In the example above they start at x 684 and 744,
        // and the end padding closes the list at 766.
        for (auto& t : tiles_) {
            double along = alongOf(t);
            t.frame = vertical ? Rect(laidOutList_.x + kSidePadding, laidOutList_.y + offset, across, along)
                               : Rect(laidOutList_.x + offset, laidOutList_.y + kSidePadding, along, across);
            offset += along;
            t.imageFrame.reset();
            if (!isSeparator(t.tileModel))
                t.imageFrame = Rect(t.frame->midX() - icon / 2, t.frame->midY() - icon / 2, icon, icon);
        }
    }
    writeAttributes();
}

void SimulatedDock::writeAttributes() {
    if (!process_) return;
    auto& app = process_->application->attributes;
    // The maps are emptied first because emplace keeps an existing entry, which would leave old
    // values in place. Overrides are held apart from the attributes and survive this.
    app.clear();
    app.emplace(ax::kRole, ax::kApplicationRole);
    app.emplace(ax::kTitle, "Dock");
    app.emplace(ax::kChildren, AccessibilityElementList{elementOf(process_->list)});

    auto& list = process_->list->attributes;
    list.clear();
    auto frame = listFrame().value_or(Rect());
    list.emplace(ax::kRole, ax::kListRole);
    list.emplace(ax::kPosition, PackedValue::ofPoint(frame.origin()));
    list.emplace(ax::kSize, PackedValue::ofSize(frame.size()));
    AccessibilityElementList children;
    // Until the fill delay has passed the list reports no children, although the tile nodes exist
    // and are written below.
    if (process_->listFilled)
        for (auto& t : tiles_) children.push_back(elementOf(t.node));
    list.emplace(ax::kChildren, std::move(children));
    for (auto& t : tiles_) writeTile(t);
}

// Needs t.node, so a tile must get its nodes before any layout while the process runs.
void SimulatedDock::writeTile(TileState& t) {
    auto& a = t.node->attributes;
    a.clear();
    a.emplace(ax::kRole, ax::kDockItemRole);
    a.emplace(ax::kSubrole, t.tileModel.subrole);
    if (!t.tileModel.name.empty()) a.emplace(ax::kTitle, t.tileModel.name);
    if (t.frame) {
        a.emplace(ax::kPosition, PackedValue::ofPoint(t.frame->origin()));
        a.emplace(ax::kSize, PackedValue::ofSize(t.frame->size()));
    }
    if (isApplication(t.tileModel)) a.emplace(ax::kIsApplicationRunning, t.tileModel.running);
    if (t.tileModel.url) a.emplace(ax::kUrl, *t.tileModel.url);
    AccessibilityElementList children;
    // A recorded tile may have an image node but no image frame; it then reports no child.
    if (t.image && t.imageFrame) {
        auto& i = t.image->attributes;
        i.clear();
        i.emplace(ax::kRole, ax::kImageRole);
        i.emplace(ax::kPosition, PackedValue::ofPoint(t.imageFrame->origin()));
        i.emplace(ax::kSize, PackedValue::ofSize(t.imageFrame->size()));
        children.push_back(elementOf(t.image));
    }
    a.emplace(ax::kChildren, std::move(children));
}

// The layout comes first so that whoever reacts to a notification reads the new attributes.
// Without a process only the stored frames change.
void SimulatedDock::changed(std::initializer_list<const char*> notifications) {
    layOut();
    if (!process_) return;
    for (auto name : notifications) accessibility_.postNotification(process_->list, name);
}

// The place just after the last application tile: application, application, separator gives 2.
// With no application tile it is 0.
std::size_t SimulatedDock::transientInsertIndex() const {
    std::size_t index = 0;
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (isApplication(tiles_[i].tileModel)) index = i + 1;
    return index;
}

void SimulatedDock::applicationRunningChanged(const std::string& id, bool running) {
    bool found = false;
    for (auto& t : tiles_) {
        if (!isApplication(t.tileModel) || t.tileModel.bundleIdentifier != id) continue;
        found = true;
        // Every tile of the application is updated, kept or transient, as the same identifier may
        // occur more than once.
        t.tileModel.running = running;
    }
    // A running application without a tile gets a transient one, which the quit branch below
    // removes again.
    if (running && !found) {
        SimulatedDockTile tile;
        tile.bundleIdentifier = id;
        tile.running = true;
        tile.transient = true;
        if (auto app = workspace_.installed(id)) {
            tile.name = app->name;
            if (!app->path.empty()) tile.url = Url::fileUrl(app->path, true);
        }
        addTile(std::move(tile), transientInsertIndex());
        return;
    }
    if (!running) {
        auto before = tiles_.size();
        std::erase_if(tiles_, [&](const TileState& t) {
            return t.tileModel.transient && t.tileModel.bundleIdentifier == id;
        });
        if (tiles_.size() != before) {
            changed({ax::kElementDestroyed, ax::kLayoutChanged});
            return;
        }
    }
    // A kept tile changes only its running state. A quit of an application without a tile posts
    // nothing.
    if (found) changed({ax::kValueChanged});
}

void SimulatedDock::addTile(SimulatedDockTile tile, std::optional<std::size_t> index) {
    // No index, or one past the end, means the end.
    auto at = std::min(index.value_or(tiles_.size()), tiles_.size());
    TileState state{std::move(tile), nullptr, nullptr, std::nullopt, std::nullopt};
    // Without a process there is nothing to own the nodes; start() makes them later.
    if (process_) makeTileNodes(state);
    tiles_.insert(tiles_.begin() + static_cast<std::ptrdiff_t>(at), std::move(state));
    changed({ax::kCreated, ax::kLayoutChanged});
}

void SimulatedDock::removeTile(std::size_t index) {
    if (index >= tiles_.size()) return;
    tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(index));
    changed({ax::kElementDestroyed, ax::kLayoutChanged});
}

void SimulatedDock::moveTile(std::size_t from, std::size_t to) {
    if (from >= tiles_.size() || to >= tiles_.size() || from == to) return;
    auto t = std::move(tiles_[from]);
    tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(from));
    // The target is the tile's index in the final order: moving 0 to 2 in A, B, C leaves B, C and
    // then gives B, C, A. The nodes move along, so elements stay with their tile.
    tiles_.insert(tiles_.begin() + static_cast<std::ptrdiff_t>(to), std::move(t));
    changed({ax::kMoved, ax::kLayoutChanged});
}

void SimulatedDock::setOrientation(const std::string& orientation) {
    // replaceAll() takes the whole set, so the other preferences are copied and handed back with
    // it.
    auto v = preferences_.values();
    v.insert_or_assign("orientation", Value(orientation));
    preferences_.replaceAll(std::move(v));
    changed({ax::kMoved, ax::kResized, ax::kLayoutChanged});
}

void SimulatedDock::setTileSize(double tileSize) {
    auto v = preferences_.values();
    v.insert_or_assign("tilesize", Value(tileSize));
    preferences_.replaceAll(std::move(v));
    changed({ax::kResized, ax::kLayoutChanged});
}

void SimulatedDock::relayout() {
    changed({ax::kMoved, ax::kResized, ax::kLayoutChanged});
}

std::optional<Rect> SimulatedDock::listFrame() const {
    if (recordedList_) return translated(*recordedList_, recordedOffset_);
    return laidOutList_;
}

AccessibilityElement SimulatedDock::applicationElement() const {
    return process_ ? elementOf(process_->application) : AccessibilityElement();
}
AccessibilityElement SimulatedDock::listElement() const {
    return process_ ? elementOf(process_->list) : AccessibilityElement();
}
// An index out of range throws, but only while a process runs, because it is not looked at
// otherwise.
AccessibilityElement SimulatedDock::tileElement(std::size_t index) const {
    return process_ ? elementOf(tiles_.at(index).node) : AccessibilityElement();
}
// A separator has no image node and gives a null element.
AccessibilityElement SimulatedDock::imageElement(std::size_t index) const {
    return process_ && tiles_.at(index).image ? elementOf(tiles_.at(index).image) : AccessibilityElement();
}

void SimulatedDock::overrideAttribute(const AccessibilityElement& element, const std::string& attribute,
                                      std::optional<AttributeRead> answer) {
    // Elements come from this process's nodes; find the writable node behind the handle.
    auto find = [&]() -> SimulatedNodePtr {
        if (!process_) return nullptr;
        auto target = element.ref().get();
        if (process_->application.get() == target) return process_->application;
        if (process_->list.get() == target) return process_->list;
        for (auto& t : tiles_) {
            if (t.node.get() == target) return t.node;
            if (t.image && t.image.get() == target) return t.image;
        }
        return nullptr;
    };
    auto node = find();
    // An element of an earlier process matches no node here and is ignored.
    if (!node) return;
    if (answer) {
        node->overrides.insert_or_assign(attribute, *answer);
    } else {
        node->overrides.erase(attribute);
    }
}

}  // namespace rivurazi::sim
