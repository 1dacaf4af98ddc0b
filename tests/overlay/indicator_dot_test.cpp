/*
 * Pins down when two dots count as equal, which is what decides whether a redraw is needed.
 * Colours match by their text, so differences too small for 8 bits vanish, while geometry and glow
 * must match exactly.
 */
#include "overlay/indicator_dot.h"

#include <gtest/gtest.h>

namespace rivurazi {
namespace {

IndicatorDot base() {
    return IndicatorDot{{20, 15}, {4, 4}, Color::srgb(1, 0.5, 0), 2, true};
}

// Colours are compared as colour text; every other field exactly.
TEST(IndicatorDot, EqualityComparesColoursByTheirText) {
    struct Case {
        const char* name;
        void (*change)(IndicatorDot&);
        bool equal;
    };
    // Green 0.5 and 0.501 are 127.5 and 127.755 of 255 and give the same text, whereas a full step
    // of 1/255 changes it. Alpha is not part of the text, so changing it alone leaves the dots
    // equal.
    const Case cases[] = {
        {"identical", [](IndicatorDot&) {}, true},
        {"colourBelow8Bits", [](IndicatorDot& d) { d.color.green = 0.5 + 1e-3; }, true},
        {"colourAt8Bits", [](IndicatorDot& d) { d.color.green = 0.5 + 1.0 / 255; }, false},
        {"otherAlphaSameText", [](IndicatorDot& d) { d.color.alpha = 0.5; }, true},
        {"patternIsNotBlack", [](IndicatorDot& d) { d.color = Color::pattern(); }, false},
        {"centre", [](IndicatorDot& d) { d.center.y += 0.01; }, false},
        {"size", [](IndicatorDot& d) { d.size.width = 5; }, false},
        {"cornerRadius", [](IndicatorDot& d) { d.cornerRadius = 1.5; }, false},
        {"glow", [](IndicatorDot& d) { d.glow = false; }, false},
    };
    for (const auto& c : cases) {
        // A fresh dot for each case, so that changes do not add up.
        IndicatorDot changed = base();
        c.change(changed);
        EXPECT_EQ(changed == base(), c.equal) << c.name;
    }

    IndicatorDot a = base(), b = base();
    a.color = Color::pattern();
    b.color = Color::pattern();
    EXPECT_EQ(a, b);  // neither converts: both count as empty text
    b.color = Color::black();
    EXPECT_NE(a, b);
}

TEST(IndicatorDot, ListsAreEqualElementByElement) {
    std::vector<IndicatorDot> list{base(), base()};
    auto other = list;
    // 0.9999 · 255 is 254.97, which still rounds to 255.
    other[1].color.red = 1 - 1e-4;
    EXPECT_EQ(list, other);
    other.pop_back();
    EXPECT_NE(list, other);
}

}  // namespace
}  // namespace rivurazi
