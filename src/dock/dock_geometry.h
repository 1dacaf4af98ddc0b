#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dock/accessibility_reader.h"
#include "dock/dock_layout.h"
#include "platform/platform.h"

namespace rivurazi {

// Reads the Dock's layout through its accessibility tree. Between reads it keeps the Dock process
// and its application element, and, while the Dock's list holds the same elements, what cannot
// change without the list changing: each tile's subrole and bundle identifier and the icon square
// found for a tile's frame. A read then asks only for what moves: the list's frame and children
// and each application tile's frame and running flag. Any doubt drops what was kept and reads
// everything again, so a read gives what a read from scratch gives.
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
    // The Dock must be found afresh on the next read.
    void clearCache() {
        dockApp_.reset();
        axDock_.reset();
        kept_.reset();
        ++generation_;
    }
    // Changes whenever the cache is cleared: what was read before belongs to a Dock that may be gone.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

  private:
    struct ListRead {
        AccessibilityElement element;
        std::optional<Rect> frame;
        AccessibilityElementList children;
        bool clean = true;
    };
    // What stays true while the list's children are the same elements.
    struct KeptTile {
        bool isApplication = false;
        std::optional<std::string> bundleIdentifier;
        // The icon square, and the tile frame it was found for.
        std::optional<Rect> iconFor;
        Rect icon;
    };
    struct Kept {
        AccessibilityElement dock;
        AccessibilityElementList dockChildren;
        AccessibilityElement list;
        AccessibilityElementList children;
        std::vector<KeptTile> tiles;
    };
    // The tile size of one read, asked for at most once, when an icon square is needed.
    class TileSizeOnce;
    struct Icon {
        Rect square;
        bool clean = true;
    };

    std::optional<DockLayout> readFull(const AccessibilityElement& dock, Detail detail);
    // Nothing when what was kept is in doubt; the caller then reads everything.
    std::optional<DockLayout> readKept(Kept& kept, Detail detail);
    std::optional<ListRead> readList(const AccessibilityElementList& dockChildren) const;
    Rect plateOf(const Rect& list, const Rect& referenceTile) const;
    Icon iconFrameAmong(const AccessibilityElementList& tileChildren, const Rect& itemFrame,
                        TileSizeOnce& tileSize) const;
    std::optional<std::string> bundleIdentifierOf(const AttributeRead& url) const;

    Sources sources_;
    AccessibilityReader reader_;
    std::optional<RunningApplicationRef> dockApp_;
    std::optional<AccessibilityElement> axDock_;
    std::optional<Kept> kept_;
    std::uint64_t generation_ = 0;
};

}  // namespace rivurazi
