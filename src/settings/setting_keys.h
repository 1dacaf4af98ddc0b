#pragma once

namespace rivurazi {

// The keys of the application's defaults domain, spelled as they are stored.
namespace keys {
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kShowMenuBarIcon = "showMenuBarIcon";
inline constexpr const char* kIndicatorsEnabled = "indicatorsEnabled";
inline constexpr const char* kIndicatorColorHex = "indicatorColorHex";
inline constexpr const char* kIndicatorSize = "indicatorSize";
inline constexpr const char* kIndicatorDistanceToIcon = "indicatorDistanceToIcon";
inline constexpr const char* kIndicatorShape = "indicatorShape";
inline constexpr const char* kIndicatorGlow = "indicatorGlow";
inline constexpr const char* kHideAppleIndicators = "hideAppleIndicators";
inline constexpr const char* kSelectedStyleID = "selectedStyleID";
inline constexpr const char* kCustomStyles = "customStyles";
inline constexpr const char* kIndicatorPerAppColors = "indicatorPerAppColors";
// Where undecodable bytes are kept before a write replaces them.
inline constexpr const char* kCustomStylesUnreadable = "customStylesUnreadable";
inline constexpr const char* kIndicatorPerAppColorsUnreadable = "indicatorPerAppColorsUnreadable";
// Written straight into the domain by the login item's first-launch steps, not by the store.
inline constexpr const char* kDidSetDefaultLoginItem = "didSetDefaultLoginItem";
inline constexpr const char* kDidReRegisterAfterRename = "didReRegisterAfterRename";

// Written by earlier versions; read once by the style migration, never written or removed.
namespace legacy {
inline constexpr const char* kColorHex = "colorHex";
inline constexpr const char* kUseGradient = "useGradient";
inline constexpr const char* kGradientStartHex = "gradientStartHex";
inline constexpr const char* kGradientEndHex = "gradientEndHex";
inline constexpr const char* kGradientMidpoint = "gradientMidpoint";
inline constexpr const char* kGradientSharp = "gradientSharp";
inline constexpr const char* kGradientAlongDock = "gradientAlongDock";
inline constexpr const char* kOpacity = "opacity";
}  // namespace legacy
}  // namespace keys

}  // namespace rivurazi
