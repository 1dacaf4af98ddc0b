#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bundle_info.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/main_loop.h"
#include "platform/signal.h"
#include "platform/workspace.h"

namespace rivurazi::ui {

inline constexpr const char* kAboutTagline = "A solid background behind your Dock";
inline constexpr const char* kAboutMadeWithCareBy = "Made with care by";
inline constexpr const char* kAboutAddressNotOpened = "The address could not be opened";
inline constexpr const char* kAboutAddressNotOpenedDetail =
    "%1\n\nNo web browser took it. You can copy the address from here into one.";
inline constexpr const char* kAboutAddressNotOpenedLine = "could not open %{public}s: no program took it";

// What the About window names and links to; the build's configuration chooses it.
struct AboutConfiguration {
    std::string productName;
    std::string websiteAddress;
    std::string websiteHost;
    std::string makerAddress;
    std::string makerName;
    std::span<const unsigned char> makerImage;  // a PNG
    std::string footerNotice;

    [[nodiscard]] static AboutConfiguration fromBuild();
};

// The platform's cursor stack: every push is undone by exactly one pop.
class PointerCursorStack {
  public:
    virtual ~PointerCursorStack() = default;
    virtual void pushPointingHand() = 0;
    virtual void pop() = 0;
};

// What the About window shows and does, in standard C++: its texts, the entrance, the update
// control's spin, the maker link's hover and the two addresses it opens. Every animated value is
// a function of the platform clock; while one moves, a frame timer on the main loop announces
// `changed`, so the view repaints and tests run on virtual time.
class AboutModel {
  public:
    struct Environment {
        MainLoop& mainLoop;
        const Clock& clock;
        Workspace& workspace;
        PointerCursorStack& cursor;
        std::function<void()> checkForUpdates;
        std::function<int()> currentYear;
        std::optional<Logger> log = std::nullopt;
    };

    static constexpr double kInitialIconScale = 0.8;
    static constexpr double kContentDelay = 0.15;
    static constexpr double kContentDuration = 0.4;
    static constexpr double kSpinDegrees = 720;
    static constexpr double kSpinDuration = 0.65;
    static constexpr int kSpinRepeats = 2;
    static constexpr double kHoverScale = 1.05;
    static constexpr double kHoverDuration = 0.15;
    static constexpr double kFrameInterval = 1.0 / 60;

    AboutModel(Environment environment, AboutConfiguration configuration, const BundleInfo& bundle);
    ~AboutModel();
    AboutModel(const AboutModel&) = delete;
    AboutModel& operator=(const AboutModel&) = delete;

    [[nodiscard]] const AboutConfiguration& configuration() const { return configuration_; }
    // "Version 1.0 (1)": the bundle's version and build, or their fallbacks.
    [[nodiscard]] static std::string versionText(const BundleInfo& bundle);
    [[nodiscard]] const std::string& versionText() const { return versionText_; }
    // The maker's notice and the year it is now.
    [[nodiscard]] std::string footerText() const;

    // The view appeared: the first time, the icon springs in and the rest fades in after it.
    void appear();
    [[nodiscard]] double iconOpacity() const;
    [[nodiscard]] double iconScale() const;
    [[nodiscard]] double contentOpacity() const;

    // Two more turns of the symbol and one user-initiated update check.
    void pressUpdateControl();
    // Where the symbol is drawn now, in degrees.
    [[nodiscard]] double presentedUpdateCheckRotation() const;

    enum class Opened { yes, notAnAddress, refused };
    // Opened with the workspace; an address that is not a URL opens nothing. One that the
    // workspace could not open (no browser) is logged.
    Opened openWebsite();
    Opened openMakerWebsite();

    // The pointer over the maker link. Entering twice or leaving without entering changes
    // nothing, so the cursor is pushed once per hover and popped once.
    void pointerEnteredMakerLink();
    void pointerExitedMakerLink();
    [[nodiscard]] double makerLinkScale() const;

    // Whether anything is still moving.
    [[nodiscard]] bool isAnimating() const;
    Signal<> changed;

  private:
    struct Tween {
        TimePoint start;
        double from = 0;
        double to = 0;
    };

    [[nodiscard]] double sinceAppearing() const;
    [[nodiscard]] double sinceStart(TimePoint start) const;
    Opened open(const std::string& address);
    void animate();
    void frame();

    Environment env_;
    AboutConfiguration configuration_;
    std::string versionText_;
    bool appeared_ = false;
    TimePoint appearedAt_{};
    std::vector<TimePoint> spins_;  // the presses whose spin is still running
    double settledRotation_ = 0;    // the turns of the presses whose spin has ended
    bool vynLinkHover_ = false;
    Tween hoverScale_{{}, 1, 1};
    Subscription frameTimer_;
};

}  // namespace rivurazi::ui
