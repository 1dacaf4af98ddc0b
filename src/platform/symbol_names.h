/*
 * Maps compile-time constants to the text names of platform symbols, so a mistyped constant stops
 * the build while a mistyped name in a literal would not. The compiler checks only the constants:
 * the strings are matched as text by the platform and must keep their exact spelling, dots and
 * digits included. Being inline, a constant is one object shared by the sources that include it.
 */
#pragma once

namespace rivurazi::symbols {

// The system symbols the program shows, by the names the platform knows them under. Menus, status
// items and views name a symbol only through these.
inline constexpr const char* kApp = "app";
inline constexpr const char* kArrowLeftAndRight = "arrow.left.and.right";
inline constexpr const char* kArrowTriangleCirclePath = "arrow.triangle.2.circlepath";
inline constexpr const char* kArrowUpAndDown = "arrow.up.and.down";
// The string, not the constant, is what the platform looks up, so the shorter wording of the
// constant has no effect on the symbol shown.
inline constexpr const char* kArrowsApartFromLine = "arrow.left.and.line.vertical.and.arrow.right";
inline constexpr const char* kCapsuleFill = "capsule.fill";
inline constexpr const char* kCircleFill = "circle.fill";
inline constexpr const char* kCircleSlash = "circle.slash";
inline constexpr const char* kDockRectangle = "dock.rectangle";
inline constexpr const char* kEyeSlash = "eye.slash";
inline constexpr const char* kGearshape = "gearshape";
inline constexpr const char* kGlobe = "globe";
inline constexpr const char* kHandRaised = "hand.raised";
inline constexpr const char* kInfoCircle = "info.circle";
inline constexpr const char* kMacWindowOnRectangle = "macwindow.on.rectangle";
inline constexpr const char* kMenubarRectangle = "menubar.rectangle";
inline constexpr const char* kPaintPalette = "paintpalette";
inline constexpr const char* kPencil = "pencil";
inline constexpr const char* kPlus = "plus";
inline constexpr const char* kPlusCircleFill = "plus.circle.fill";
inline constexpr const char* kPower = "power";
inline constexpr const char* kRectangleFill = "rectangle.fill";
inline constexpr const char* kSmallCircleFilledCircle = "smallcircle.filled.circle";
inline constexpr const char* kSparkles = "sparkles";
inline constexpr const char* kSwatchPalette = "swatchpalette";
inline constexpr const char* kTrash = "trash";

}  // namespace rivurazi::symbols
