#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/accessibility_element.h"
#include "platform/application.h"
#include "platform/color.h"
#include "platform/url.h"

namespace rivurazi {

// How an application's icon looks, simple enough for any backend to draw.
struct AppIcon {
    Color color = Color::srgb(0.5, 0.5, 0.5);
    std::string glyph;  // one or two letters
    friend bool operator==(const AppIcon&, const AppIcon&) = default;
};

// A process the workspace knows of. The object stays valid after the process ended and then
// reports itself terminated.
class RunningApplication {
  public:
    virtual ~RunningApplication() = default;
    virtual std::optional<std::string> bundleIdentifier() const = 0;
    virtual ProcessId processIdentifier() const = 0;
    virtual bool isTerminated() const = 0;
    virtual ActivationPolicy activationPolicy() const = 0;
    virtual std::optional<std::string> localizedName() const = 0;
    virtual std::optional<Url> bundleUrl() const = 0;
    virtual std::optional<AppIcon> icon() const = 0;
};

using RunningApplicationRef = std::shared_ptr<const RunningApplication>;

}  // namespace rivurazi
