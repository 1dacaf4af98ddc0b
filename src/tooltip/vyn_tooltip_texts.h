/*
 * Holds the tooltip wording as constants grouped by the part of the interface they describe. Most
 * are compile-time pointers to literals; the one that names the website host is a string put
 * together at startup.
 */
#pragma once

#include <string>

#include "build_config.h"

// Every tooltip text of the program, written once: the controls and the tooltip catalog both
// take them from here.
namespace rivurazi::tooltips {

// General
inline constexpr const char* kShowInMenuBar = "Hide the menu bar icon; reopen the app to reach Settings.";
inline constexpr const char* kLaunchAtLogin = "Start Rivurazi when you log in.";
// A std::string because the host comes from the build configuration and is joined in at run time.
// It is therefore built during static initialisation, and an initialiser in another source file
// can't count on finding it ready. Code that wants a plain pointer, as the other texts are, has to
// call c_str().
inline const std::string kCheckForUpdates =
    std::string("Look for a new version on ") + build::kWebsiteHost + ".";

// Background
inline constexpr const char* kOffStyleTile = "Turn off the Vuvo durarozozi overlay.";
inline constexpr const char* kNewStyleTile = "Create a new custom Dock style.";
inline constexpr const char* kEditStyle = "Edit the selected custom style.";

// Dots
inline constexpr const char* kCustomColoredDots =
    "Draw your own running-app dots above the Dock (requires Accessibility).";
inline constexpr const char* kHideAppleIndicators =
    "Turns off Apple's black dots (restarts the Dock via show-process-indicators).";
inline constexpr const char* kDotColor = "Default dot color for all running apps.";
inline constexpr const char* kDotSize = "Dot size in points (approximate).";
// The numbers are part of the wording and nothing ties them to the control's range, so a change of
// scale has to be repeated here.
inline constexpr const char* kDotDistance =
    "0 is closest to the icon, 12 at the Dock rim; 3 matches Apple's default position.";
// The dash is outside ASCII, so this has to be decoded as UTF-8 when it becomes a QString; Latin-1
// would garble it.
inline constexpr const char* kDotShape = "Circle, pill, or bar — placement follows Dock orientation.";
inline constexpr const char* kGlow = "Soft glow around each dot.";
inline constexpr const char* kPerAppColors = "Open the per-app dot color list.";

// Style editor
inline constexpr const char* kLineSize = "How much of the Dock the line covers.";
inline constexpr const char* kOpacity = "Transparency of the Vuvo durarozozi fill.";
inline constexpr const char* kEditorCancel = "Discard changes and close the editor.";
inline constexpr const char* kEditorSave = "Save this style and apply it to the Dock.";

// Per-app colours
inline constexpr const char* kRunningAppPicker = "Pick an app that is running now.";
inline constexpr const char* kPerAppAdd = "Add this bundle ID with the default dot color.";
inline constexpr const char* kPerAppClose = "Close the per-app colors editor.";
inline constexpr const char* kPerAppDotColor = "Dot color for this app.";
inline constexpr const char* kPerAppRemove = "Remove this per-app color.";

// About
inline constexpr const char* kAboutCheckForUpdates = "Check for Updates…";
inline constexpr const char* kAboutWebsite = "Open the website in your browser.";

}  // namespace rivurazi::tooltips
