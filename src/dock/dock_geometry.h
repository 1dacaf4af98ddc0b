#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dock/accessibility_reader.h"
#include "dock/dock_layout.h"
#include "platform/platform.h"

namespace rivurazi {

// Reads the Dock's layout through its accessibility tree. Keeps nothing between reads but the
// Dock process and its application element.
class DockGeometry {
  public:
    // What the reader asks of the platform.
    struct Sources {
        Accessibility& accessibility;
        Workspace& workspace;
        PreferencesDomain& dockPreferences;
        ScreenList& screens;
        static Sources of(Platform& platform);
    };

    // How much of each tile a read learns.
    enum class Detail {
        full,
        // Everything but the icon squares (left empty): what a fingerprint is made of, for
        // fewer round trips.
        withoutIcons,
    };

    explicit DockGeometry(Sources sources);

    // Absent when the Dock cannot be read now; never reports an error. Every attribute of one
    // element that the read needs comes in one round trip.
    std::optional<DockLayout> readLayout(Detail detail = Detail::full);
    // Accessibility → window-server coordinates, by the primary screen's height.
    std::optional<Rect> toWindowSpace(const Rect& rect) const;
    // The Dock's application element, made again only when the Dock process changed or ended.
    std::optional<AccessibilityElement> dockElement();

    DockOrientation resolveOrientation(const Rect& listFrame, const Rect& plate) const;
    double tileSize() const;
    Rect findIconFrame(const AccessibilityElement& tile, const Rect& itemFrame) const;
    std::optional<std::string> bundleIdentifier(const AccessibilityElement& tile) const;

    const std::optional<RunningApplicationRef>& dockApp() const { return dockApp_; }
    const std::optional<AccessibilityElement>& axDock() const { return axDock_; }
    // The Dock must be found afresh on the next read.
    void clearCache() {
        dockApp_.reset();
        axDock_.reset();
        ++generation_;
    }
    // Changes whenever the cache is cleared: what was read before belongs to a Dock that may be gone.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

  private:
    struct ListRead {
        std::optional<Rect> frame;
        AccessibilityElementList children;
    };
    std::optional<ListRead> readList(const AccessibilityElement& dock) const;
    Rect plateOf(const Rect& list, const Rect& referenceTile) const;
    Rect iconFrameAmong(const AccessibilityElementList& tileChildren, const Rect& itemFrame) const;
    std::optional<std::string> bundleIdentifierOf(const AttributeRead& url) const;

    Sources sources_;
    AccessibilityReader reader_;
    std::optional<RunningApplicationRef> dockApp_;
    std::optional<AccessibilityElement> axDock_;
    std::uint64_t generation_ = 0;
};

}  // namespace rivurazi
