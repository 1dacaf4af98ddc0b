/*
 * Computes the About window's texts and animated values and opens its links. Events only store
 * start times; the getters derive opacity, scale and rotation from the clock when asked. `animate`
 * starts one shared frame timer, and `frame` retires finished spins, stops the timer once nothing
 * moves and emits `changed` so that the view reads the getters again.
 */
#include "shell_ui/about_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "about_maker_image.h"
#include "build_config.h"
#include "platform/url.h"

namespace rivurazi::ui {

namespace {

// The icon's spring: response 0.5 s, damping fraction 0.7, as a unit mass from 0 to 1.
constexpr double kSpringResponse = 0.5;
constexpr double kSpringDamping = 0.7;
constexpr double kSpringOmega = 2 * std::numbers::pi / kSpringResponse;

// The spring is over once its swing is below a thousandth; from then on it rests at exactly 1.
const double kSpringSettle = std::log(1000.0) / (kSpringDamping * kSpringOmega);

// Step response of an underdamped spring. It overshoots, peaking near 1.046, before it is cut to
// exactly 1 at about 0.785 s.
double springProgress(double t) {
    if (t <= 0) return 0;
    if (t >= kSpringSettle) return 1;
    const double root = std::sqrt(1 - kSpringDamping * kSpringDamping);
    const double omegaD = kSpringOmega * root;
    return 1 - std::exp(-kSpringDamping * kSpringOmega * t) *
                   (std::cos(omegaD * t) + kSpringDamping / root * std::sin(omegaD * t));
}

// A cubic Bézier timing curve from (0, 0) to (1, 1), as animation frameworks define ease curves.
double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // One coordinate of the curve; the end points are 0 and 1, so only the two control values `a`
    // and `b` are needed.
    auto at = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {  // x(s) rises monotonically, so halving converges
        s = (lo + hi) / 2;
        (at(x1, x2, s) < t ? lo : hi) = s;
    }
    // The curve gives x and y by a shared parameter, so the loop first finds the `s` whose x is
    // the time `t`, and its y is the progress.
    return at(y1, y2, s);
}

double easeOut(double t) {
    return cubicBezier(0, 0, 0.58, 1, t);
}
double easeInOut(double t) {
    return cubicBezier(0.42, 0, 0.58, 1, t);
}

constexpr double kSpinTotal = AboutModel::kSpinDuration * AboutModel::kSpinRepeats;

// How far one press's spin has turned the symbol after `elapsed` seconds: each repeat runs the
// whole turn again from the start, and at the end it rests on the full turn.
double spinContribution(double elapsed) {
    // Must come before the `fmod`, which would give 0 at 1.3 s and drop the finished turn. Midway
    // through the second repeat, at 0.975 s, the remainder is 0.325 s and the angle 360°.
    if (elapsed >= kSpinTotal) return AboutModel::kSpinDegrees;
    if (elapsed <= 0) return 0;
    return AboutModel::kSpinDegrees * std::fmod(elapsed, AboutModel::kSpinDuration) /
           AboutModel::kSpinDuration;
}

}  // namespace

AboutConfiguration AboutConfiguration::fromBuild() {
    // Filled by position: the order must match the struct's fields, and swapped texts would still
    // compile.
    return {build::kProductName, build::kWebsite,    build::kWebsiteHost, build::kMakerWebsite,
            build::kMakerName,   build::kMakerImage, build::kFooterNotice};
}

// `Environment` holds references, so the main loop, clock, workspace and cursor stack must outlive
// the model; the destructor may still pop the cursor. `bundle` is read only here.
AboutModel::AboutModel(Environment environment, AboutConfiguration configuration, const BundleInfo& bundle)
    : env_(std::move(environment)),
      configuration_(std::move(configuration)),
      versionText_(versionText(bundle)) {}

AboutModel::~AboutModel() {
    // A view that goes while the pointer is over the link must not leave the hand behind.
    if (vynLinkHover_) env_.cursor.pop();
}

std::string AboutModel::versionText(const BundleInfo& bundle) {
    const DisplayedVersion shown = displayedVersion(bundle);
    return "Version " + shown.shortVersion + " (" + shown.build + ")";
}

std::string AboutModel::footerText() const {
    const std::string year = env_.currentYear ? std::to_string(env_.currentYear()) : std::string();
    // Either part may be missing, and the space is added only when both are there.
    if (configuration_.footerNotice.empty()) return year;
    return year.empty() ? configuration_.footerNotice : configuration_.footerNotice + " " + year;
}

double AboutModel::sinceStart(TimePoint start) const {
    return (env_.clock.now() - start).count();
}

double AboutModel::sinceAppearing() const {
    return appeared_ ? sinceStart(appearedAt_) : 0;
}

void AboutModel::appear() {
    // Later calls change nothing, so the entrance doesn't start over when the view appears again.
    if (appeared_) return;
    appeared_ = true;
    appearedAt_ = env_.clock.now();
    animate();
}

double AboutModel::iconOpacity() const {
    // Clamped because the spring overshoots 1; `iconScale` keeps the overshoot and briefly reaches
    // about 1.009.
    return appeared_ ? std::clamp(springProgress(sinceAppearing()), 0.0, 1.0) : 0;
}

double AboutModel::iconScale() const {
    const double p = appeared_ ? springProgress(sinceAppearing()) : 0;
    return kInitialIconScale + (1 - kInitialIconScale) * p;
}

double AboutModel::contentOpacity() const {
    if (!appeared_) return 0;
    // Negative during the delay, which `easeOut` turns into 0. At 0.35 s the fade is at half its
    // time, and it is complete at 0.55 s.
    return easeOut((sinceAppearing() - kContentDelay) / kContentDuration);
}

void AboutModel::pressUpdateControl() {
    // Each press gets its own start time, so presses during a running spin add up instead of
    // restarting it.
    spins_.push_back(env_.clock.now());
    animate();
    if (env_.checkForUpdates) env_.checkForUpdates();
}

double AboutModel::presentedUpdateCheckRotation() const {
    double rotation = settledRotation_;
    // A spin that has ended but is not yet retired by `frame` counts its full 720°, the same as it
    // adds to `settledRotation_`, so the hand-over causes no jump.
    for (TimePoint start : spins_) rotation += spinContribution(sinceStart(start));
    return rotation;
}

AboutModel::Opened AboutModel::open(const std::string& address) {
    const std::optional<Url> url = Url::fromText(address);
    if (!url) return Opened::notAnAddress;
    if (env_.workspace.openURL(*url)) return Opened::yes;
    if (env_.log) env_.log->log(kAboutAddressNotOpenedLine, address);
    return Opened::refused;
}

AboutModel::Opened AboutModel::openWebsite() {
    return open(configuration_.websiteAddress);
}

AboutModel::Opened AboutModel::openMakerWebsite() {
    return open(configuration_.makerAddress);
}

void AboutModel::pointerEnteredMakerLink() {
    if (vynLinkHover_) return;
    vynLinkHover_ = true;
    env_.cursor.pushPointingHand();
    // The current scale is read before the tween is replaced, so a reversal midway starts where
    // the link is: leaving 0.075 s after entering shrinks it from 1.025, not from 1.05.
    hoverScale_ = {env_.clock.now(), makerLinkScale(), kHoverScale};
    animate();
}

void AboutModel::pointerExitedMakerLink() {
    if (!vynLinkHover_) return;
    vynLinkHover_ = false;
    env_.cursor.pop();
    hoverScale_ = {env_.clock.now(), makerLinkScale(), 1};
    animate();
}

double AboutModel::makerLinkScale() const {
    const double p = easeInOut(sinceStart(hoverScale_.start) / kHoverDuration);
    return hoverScale_.from + (hoverScale_.to - hoverScale_.from) * p;
}

bool AboutModel::isAnimating() const {
    if (appeared_ && sinceAppearing() < std::max(kSpringSettle, kContentDelay + kContentDuration))
        return true;
    // The initial tween goes from 1 to 1, so it doesn't count as movement even when the clock is
    // still close to its epoch.
    if (sinceStart(hoverScale_.start) < kHoverDuration && hoverScale_.from != hoverScale_.to) return true;
    return std::any_of(spins_.begin(), spins_.end(),
                       [this](TimePoint start) { return sinceStart(start) < kSpinTotal; });
}

void AboutModel::animate() {
    if (!frameTimer_.active()) {
        // The handle is a member: the timer goes with the model.
        frameTimer_ = env_.mainLoop.startRepeatingTimer(seconds(kFrameInterval), [this] { frame(); });
    }
    // Emitted at once, so the view needn't wait for the first tick.
    changed.emit();
}

void AboutModel::frame() {
    const auto ended = std::remove_if(spins_.begin(), spins_.end(),
                                      [this](TimePoint start) { return sinceStart(start) >= kSpinTotal; });
    // Only the number of ended spins is used, since `remove_if` leaves the values past `ended`
    // unspecified. This must precede the erase, which would lose that count.
    settledRotation_ += kSpinDegrees * static_cast<double>(std::distance(ended, spins_.end()));
    spins_.erase(ended, spins_.end());
    if (!isAnimating()) frameTimer_.reset();
    // Emitted after the timer is stopped too, so the view gets to draw the resting values.
    changed.emit();
}

}  // namespace rivurazi::ui
