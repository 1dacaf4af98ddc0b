/*
 * Holds the exact strings by which accessibility attributes, roles, subroles and notifications are
 * asked for and recognised. Each constant is a plain C string pointer, so names must be compared
 * by content, for instance through std::string, and not with == between two pointers.
 */
#pragma once

// Attribute, role and notification names of the platform's accessibility service.
namespace rivurazi::ax {

inline constexpr const char* kChildren = "AXChildren";
inline constexpr const char* kRole = "AXRole";
inline constexpr const char* kSubrole = "AXSubrole";
inline constexpr const char* kPosition = "AXPosition";
inline constexpr const char* kSize = "AXSize";
inline constexpr const char* kIsApplicationRunning = "AXIsApplicationRunning";
inline constexpr const char* kUrl = "AXURL";
inline constexpr const char* kTitle = "AXTitle";

inline constexpr const char* kApplicationRole = "AXApplication";
inline constexpr const char* kListRole = "AXList";
inline constexpr const char* kDockItemRole = "AXDockItem";
inline constexpr const char* kImageRole = "AXImage";

// Values of the kSubrole attribute, which tell apart elements that share kDockItemRole.
inline constexpr const char* kApplicationDockItem = "AXApplicationDockItem";
inline constexpr const char* kSeparatorDockItem = "AXSeparatorDockItem";
inline constexpr const char* kFolderDockItem = "AXFolderDockItem";
inline constexpr const char* kTrashDockItem = "AXTrashDockItem";

inline constexpr const char* kMoved = "AXMoved";
inline constexpr const char* kResized = "AXResized";
inline constexpr const char* kCreated = "AXCreated";
// The string contains UIElement, which the constant's name leaves out; the spelling must stay
// exact to match.
inline constexpr const char* kElementDestroyed = "AXUIElementDestroyed";
inline constexpr const char* kLayoutChanged = "AXLayoutChanged";
inline constexpr const char* kSelectedChildrenChanged = "AXSelectedChildrenChanged";
inline constexpr const char* kValueChanged = "AXValueChanged";

}  // namespace rivurazi::ax
