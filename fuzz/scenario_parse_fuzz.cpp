// A scenario document either parses or is rejected with a message naming a member; whatever
// parses holds only bounded, finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/simulated/scenario.h"

namespace {

// Both signs count and the limit itself is allowed: -1e6 passes, 1000001 and NaN do not.
bool bounded(double v) {
    return std::isfinite(v) && std::abs(v) <= 1e6;
}

// Origins may be negative; sizes may be zero but not negative.
bool bounded(const rivurazi::Rect& r) {
    return bounded(r.x) && bounded(r.y) && bounded(r.width) && bounded(r.height) && r.width >= 0 &&
           r.height >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rivurazi::sim;
    auto parsed = Scenario::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.scenario) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; an empty message aborts too.
        if (parsed.error.rfind("scenario: ", 0) != 0) std::abort();
        return 0;
    }
    if (!parsed.error.empty()) std::abort();
    const auto& s = *parsed.scenario;
    for (auto& screen : s.screens)
        if (!bounded(screen.frame) || !bounded(screen.visibleFrame)) std::abort();
    if (!bounded(s.mouse.x) || !bounded(s.mouse.y)) std::abort();
    if (s.dock.listFrame && !bounded(*s.dock.listFrame)) std::abort();
    for (auto& t : s.dock.tiles)
        if ((t.frame && !bounded(*t.frame)) || (t.image && !bounded(*t.image))) std::abort();
    // Written as a negated range so that NaN, which fails both comparisons, aborts as well.
    for (double d : {s.dock.relaunchDelay, s.dock.listFillDelay})
        if (!(d >= 0 && d <= 3600)) std::abort();
    return 0;
}
