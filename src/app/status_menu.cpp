/*
 * Builds the status item's menu from fixed texts and the command functions its owner passes in.
 * Three items are made once in the constructor because their state changes; a build puts those
 * same objects into a new menu beside freshly made ones. The menu's update function then runs the
 * state queries and writes check marks and visibility into the three. Clicks go through copies of
 * the commands, so the menu knows nothing of the object behind them.
 */
#include "app/status_menu.h"

#include "platform/symbol_names.h"

namespace rivurazi {

namespace {

std::shared_ptr<MenuItem> makeItem(std::string title, std::string action, std::string symbol,
                                   std::function<void()> perform, std::string key = "") {
    auto item = std::make_shared<MenuItem>();
    item->title = std::move(title);
    item->action = std::move(action);
    item->symbolName = std::move(symbol);
    item->keyEquivalent = std::move(key);
    item->hasTarget = true;
    item->perform = std::move(perform);
    return item;
}

// The commands are called through a copy, so a later build still reaches them.
std::function<void()> call(const std::function<void()>& f) {
    // An empty command gives an item that does nothing, where calling an empty std::function would
    // throw.
    return [f] {
        if (f) f();
    };
}

}  // namespace

std::string aboutItemTitle(const BundleInfo& bundle) {
    const DisplayedVersion shown = displayedVersion(bundle);
    return "About (v" + shown.shortVersion + "." + shown.build + ")";
}

StatusMenu::StatusMenu(Commands commands) : commands_(std::move(commands)) {
    enabledItem_ = makeItem(menu_text::kEnabled, "toggleEnabled", symbols::kDockRectangle,
                            call(commands_.toggleEnabled));
    indicatorsItem_ = makeItem(menu_text::kIndicators, "toggleIndicators", symbols::kCircleFill,
                               call(commands_.toggleIndicators));
    accessItem_ =
        makeItem(menu_text::kGrantAccess, "grantAccess", symbols::kHandRaised, call(commands_.grantAccess));
}

std::shared_ptr<Menu> StatusMenu::build(const BundleInfo& bundle, int systemMajorVersion) {
    auto about =
        makeItem(aboutItemTitle(bundle), "openAbout", symbols::kInfoCircle, call(commands_.openAbout));
    auto settings = makeItem(menu_text::kSettings, "openSettings", symbols::kGearshape,
                             call(commands_.openSettings), ",");
    auto quit = makeItem(menu_text::kQuit, "terminate:", symbols::kPower, call(commands_.terminate), "q");
    quit->hasTarget = false;  // goes to the application

    auto separator = [] {
        auto s = MenuItem::makeSeparator();
        s->hasTarget = true;
        return s;
    };
    // The three fixed items are shared, so a menu from an earlier build shows the same state as
    // this one.
    menu_ = std::make_shared<Menu>();
    menu_->items = {about,       separator(), enabledItem_, indicatorsItem_,
                    accessItem_, settings,    separator(),  quit};
    // Done after the list is complete, so the three reused items get the hint as well.
    if (systemMajorVersion >= 27) {
        for (auto& item : menu_->items)
            if (!item->separator) item->preferredImageVisibility = 1;
    }
    // Captures what it touches, so the menu never outlives what it calls.
    menu_->needsUpdate = [commands = commands_, enabled = enabledItem_, indicators = indicatorsItem_,
                          access = accessItem_] { updateItems(commands, *enabled, *indicators, *access); };
    return menu_;
}

void StatusMenu::updateItems(const Commands& commands, MenuItem& enabled, MenuItem& indicators,
                             MenuItem& access) {
    // A missing query counts as false: the two switches then show as off and the access item stays
    // visible.
    auto on = [](const std::function<bool()>& f) { return f && f(); };
    enabled.state = on(commands.enabled) ? MenuItem::State::on : MenuItem::State::off;
    indicators.state = on(commands.indicatorsEnabled) ? MenuItem::State::on : MenuItem::State::off;
    // Hidden and not removed, so the item comes back if access is withdrawn.
    access.hidden = on(commands.isTrusted);
}

}  // namespace rivurazi
