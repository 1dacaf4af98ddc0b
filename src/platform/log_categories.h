/*
 * Names the log categories as compile-time constants; inline lets every including file share one
 * definition of each.
 */
#pragma once

namespace rivurazi::logcat {
inline constexpr const char* kCoordinator = "coordinator";
inline constexpr const char* kBackground = "background";
inline constexpr const char* kIndicators = "indicators";
inline constexpr const char* kDots = "dots";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kAbout = "about";
}  // namespace rivurazi::logcat
