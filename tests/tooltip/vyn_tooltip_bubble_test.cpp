// The bubble's size for a text and what it draws, light and dark.
#include "tooltip/vyn_tooltip_bubble.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "support/ui_test_support.h"

namespace rivurazi::testing {
namespace {

using ui::measureBubble;
using ui::VynTooltipBubble;

constexpr const char* kLong =
    "0 is closest to the icon, 12 at the Dock rim; 3 matches Apple's default position.";

TEST(VynTooltipBubble, MeasuresOneLineNarrowAndWrapsLongTextWithinTheBounds) {
    EXPECT_EQ(measureBubble(""), (Size{0, 0}));
    const Size one = measureBubble("Soft glow around each dot.");
    const Size tiny = measureBubble("I");
    const Size wrapped = measureBubble(kLong);
    EXPECT_GT(one.width, 32);
    EXPECT_LT(one.width, 260);
    EXPECT_EQ(one.width, std::ceil(one.width));
    EXPECT_EQ(tiny.width, 32);
    EXPECT_LE(wrapped.width, 260);
    EXPECT_GT(wrapped.height, one.height + 10);  // at least two lines, 2 points apart
    EXPECT_EQ(measureBubble("Soft glow around each dot.\nSecond line.").height, measureBubble(kLong).height);
}

QImage render(const std::string& text, bool dark) {
    const Size size = measureBubble(text);
    VynTooltipBubble bubble(text, {size.width + 32, size.height + 32});
    QPalette palette = bubble.palette();
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
    bubble.setPalette(palette);
    return bubble.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(VynTooltipBubble, DrawsALightOrDarkPlateWithRoomForItsShadow) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QImage image = render(kLong, dark);
        savePng(image, dark ? "tooltip-bubble-dark" : "tooltip-bubble-light");
        const Size bubble = measureBubble(kLong);
        ASSERT_EQ(image.width(), bubble.width + 32);

        // Inside the plate near its left edge (before the text): the material.
        const QColor plate = image.pixelColor(18, 16 + static_cast<int>(bubble.height / 2));
        EXPECT_GT(plate.alpha(), 200);
        EXPECT_EQ(plate.lightness() > 128, !dark);
        // The corners of the panel stay clear; under the plate the shadow shows faintly.
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
        const QColor shadow = image.pixelColor(image.width() / 2, 16 + static_cast<int>(bubble.height) + 2);
        EXPECT_GT(shadow.alpha(), 0);
        EXPECT_LT(shadow.alpha(), 90);
    }
}

}  // namespace
}  // namespace rivurazi::testing
