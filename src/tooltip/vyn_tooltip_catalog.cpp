/*
 * Pairs each listed tooltip constant with a label for its control, in one fixed list that is
 * shared by reference.
 */
#include "tooltip/vyn_tooltip_catalog.h"

#include "tooltip/vyn_tooltip_texts.h"

namespace rivurazi::ui {

const std::vector<VynTooltipCatalog::Entry>& VynTooltipCatalog::entries() {
    using namespace tooltips;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Each entry has its own copy of the text. Nothing ties the constants to this list:
    // a new tooltip appears here only when a line is added by hand. The prefix keeps labels unique
    // where two places have a like control, as with the two for checking for updates.
    static const std::vector<Entry> list{
        {"General — Show in menu bar", kShowInMenuBar},
        {"General — Launch at login", kLaunchAtLogin},
        {"General — Check for Updates…", kCheckForUpdates},
        {"Background — Off style tile", kOffStyleTile},
        {"Background — New style tile (+)", kNewStyleTile},
        {"Background — Edit Style…", kEditStyle},
        {"Dots — Custom colored dots", kCustomColoredDots},
        {"Dots — Hide Apple's indicators", kHideAppleIndicators},
        {"Dots — Color", kDotColor},
        {"Dots — Size slider", kDotSize},
        {"Dots — Distance to icon slider", kDotDistance},
        {"Dots — Shape picker", kDotShape},
        {"Dots — Glow", kGlow},
        {"Dots — Per-app colors Edit…", kPerAppColors},
        {"Style editor — Line size slider", kLineSize},
        {"Style editor — Opacity slider", kOpacity},
        {"Style editor — Cancel", kEditorCancel},
        {"Style editor — Save", kEditorSave},
        {"Per-app colors — Running app picker", kRunningAppPicker},
        {"Per-app colors — Add", kPerAppAdd},
        {"Per-app colors — Close", kPerAppClose},
        {"Per-app colors — Dot color", kPerAppDotColor},
        {"Per-app colors — Remove row", kPerAppRemove},
        {"About — Check for Updates (pill)", kAboutCheckForUpdates},
        {"About — Website button", kAboutWebsite},
    };
    return list;
}

}  // namespace rivurazi::ui
