/*
 * Checks how frames, configurations and layer changes given to the platform-neutral window
 * interface arrive at native Qt widgets. The first test converts rectangles on its own; the others
 * make windows through one QtWindowServer per test and look at them from both sides, as a Window
 * and as the QWidget behind it. Where pixels or paints matter, a test writes to a layer, lets the
 * change commit, runs the event loop and only then reads the screen or a paint counter.
 */
#include "backends/desktop/drawing/qt_layer_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "backends/desktop/drawing/qt_screen_space.h"
#include "backends/desktop/drawing/qt_window_server.h"
#include "drawing_test_support.h"
#include "overlay/background_window.h"
#include "overlay/indicator_window.h"
#include "platform/layer_transaction.h"

namespace rivurazi::desktop {
namespace {

// The offscreen platform's one screen, in window-server space.
Rect primaryScreen() {
    return QtScreenSpace::current().toWindowServer(QGuiApplication::primaryScreen()->geometry());
}

TEST(QtScreenSpaceTest, WindowServerFramesAreMeasuredUpFromTheBottomOfThePrimaryScreen) {
    // Flipping y uses the rectangle's far edge, not its origin: on a screen 900 high, a plate at y
    // 0 and 70 high gets Qt's top edge at 900 - (0 + 70) = 830, and the same sum leads back.
    const QtScreenSpace space(QRect(0, 0, 1440, 900));
    EXPECT_EQ(space.toQt({220, 0, 1000, 70}), QRectF(220, 830, 1000, 70));
    EXPECT_EQ(space.toWindowServer(QRectF(220, 830, 1000, 70)), Rect(220, 0, 1000, 70));
    // A screen above the primary one has Qt's y negative and window-server y beyond the height.
    EXPECT_EQ(space.toWindowServer(QRectF(0, -1080, 1920, 1080)), Rect(0, 900, 1920, 1080));

    // Qt may put the primary screen anywhere in its global space.
    const QtScreenSpace shifted(QRect(1920, 180, 1440, 900));
    // The primary screen's own origin counts on both axes: x is 1920 + 0, and y is 180 + 900 - (0
    // + 50) = 1030.
    EXPECT_EQ(shifted.toQt({0, 0, 100, 50}), QRectF(1920, 1030, 100, 50));
    EXPECT_EQ(shifted.toWindowServer(QRectF(1920, 1030, 100, 50)), Rect(0, 0, 100, 50));
}

class QtLayerWindowTest : public ::testing::Test {
  protected:
    // Delivers the pending events, among them the repaint that a commit has queued. Without it a
    // test would still read the pixels from before the change.
    static void settle() { QCoreApplication::processEvents(); }

    QtWindowServer server;
};

// Flags are checked both ways, because a test for `present` alone would let a window with extra
// flags pass. An empty `absent` forbids nothing.
struct FlagsCase {
    const char* name;
    WindowConfiguration configuration;
    Qt::WindowFlags present;
    Qt::WindowFlags absent;
    bool translucent;
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets only the level and the rectangle, so the cases built with it differ in nothing but their
// level.
WindowConfiguration titled(WindowLevel level) {
    WindowConfiguration c;
    c.level = level;
    c.contentRect = {100, 100, 300, 200};
    return c;
}

class QtLayerWindowFlagsTest : public QtLayerWindowTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(QtLayerWindowFlagsTest, TheConfigurationBecomesWindowFlagsAndAttributes) {
    const auto& c = GetParam();
    auto window = std::static_pointer_cast<QtLayerWindow>(server.makeWindow(c.configuration));
    const QWidget& widget = window->widget();
    EXPECT_TRUE(widget.isWindow());
    // Compared with the whole mask, not with zero: Qt::Tool shares its window bit with Qt::Window,
    // so a mere overlap would also accept a plain window.
    EXPECT_EQ(widget.windowFlags() & c.present, c.present) << widget.windowFlags();
    EXPECT_EQ(widget.windowFlags() & c.absent, Qt::WindowFlags()) << widget.windowFlags();
    EXPECT_EQ(widget.testAttribute(Qt::WA_TranslucentBackground), c.translucent);
    EXPECT_EQ(widget.testAttribute(Qt::WA_ShowWithoutActivating), !c.configuration.canBecomeKey);
    EXPECT_EQ(widget.testAttribute(Qt::WA_TransparentForMouseEvents), c.configuration.ignoresMouseEvents);
}

const Qt::WindowFlags kOverlayFlags = Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                      Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint |
                                      Qt::NoDropShadowWindowHint;

INSTANTIATE_TEST_SUITE_P(
    Configurations, QtLayerWindowFlagsTest,
    ::testing::Values(
        FlagsCase{"plate", BackgroundWindow::configuration(), kOverlayFlags | Qt::Tool, {}, true},
        FlagsCase{"dots", IndicatorWindow::configuration(), kOverlayFlags | Qt::Tool, {}, true},
        FlagsCase{"document", titled(WindowLevel::normal()), Qt::Window,
                  Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                      Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint | Qt::NoDropShadowWindowHint,
                  false},
        FlagsCase{"floatingPanel", titled(WindowLevel::of(WindowLevelKey::floating)),
                  Qt::WindowStaysOnTopHint, Qt::WindowStaysOnBottomHint, false},
        FlagsCase{"desktopLevel", titled(WindowLevel::of(WindowLevelKey::desktop)),
                  Qt::WindowStaysOnBottomHint, Qt::WindowStaysOnTopHint, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The count of animated writes is taken after the window is made, so it covers just the two frame
// changes. It must not move, or the content would trail behind its window.
TEST_F(QtLayerWindowTest, FramesConvertToQtGeometryAndTheContentLayerFollowsUnanimated) {
    const Rect screen = primaryScreen();
    auto window = server.makeWindow(BackgroundWindow::configuration());
    auto& qt = static_cast<QtLayerWindow&>(*window);
    const auto animated = server.layerContext().animatedWriteCount();

    window->setFrame({20, 0, 300, 40}, true);
    window->orderFrontRegardless();
    EXPECT_EQ(window->frame(), Rect(20, 0, 300, 40));
    EXPECT_EQ(qt.widget().geometry(), QRect(20, static_cast<int>(screen.height) - 40, 300, 40));
    EXPECT_EQ(window->contentLayer()->frame(), Rect(0, 0, 300, 40));

    // Fractional frames snap to the nearest whole pixels.
    window->setFrame({20.4, 10.6, 300.2, 39.8}, false);
    // The edges are rounded, not the size. Left 20.4 becomes 20 and right 320.6 becomes 321,
    // giving a width of 301; the top, 50.4 up, becomes 50 and the bottom, 10.6 up, becomes 11,
    // giving a height of 39. Rounding the size itself would give 300 by 40.
    EXPECT_EQ(qt.widget().geometry(), QRect(20, static_cast<int>(screen.height) - 50, 301, 39));
    EXPECT_EQ(server.layerContext().animatedWriteCount(), animated);
}

// Two states are kept apart here: Window::isVisible() says whether the window is ordered in, while
// the widget shows only if it is ordered in and its frame is not empty as well. Either one may
// change last, so setFrame can be the call that brings the widget up.
TEST_F(QtLayerWindowTest, OrderingInAndOutShowsAndHidesTheNativeWindow) {
    auto window = server.makeWindow(IndicatorWindow::configuration());
    auto& qt = static_cast<QtLayerWindow&>(*window);
    EXPECT_FALSE(window->isVisible());

    // Made with an empty frame, as the overlays are: ordered in, but nothing to show yet.
    window->orderFrontRegardless();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(qt.widget().isVisible());

    window->setFrame({0, 0, 200, 20}, true);
    EXPECT_TRUE(qt.widget().isVisible());
    EXPECT_FALSE(qt.widget().isActiveWindow());

    window->orderOut();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(qt.widget().isVisible());

    window->setFrame({0, 0, 300, 20}, true);  // moving an ordered-out window does not show it
    EXPECT_FALSE(qt.widget().isVisible());
}

TEST_F(QtLayerWindowTest, TheScreenIsTheOneHoldingTheWindow) {
    auto window = server.makeWindow(BackgroundWindow::configuration());
    window->setFrame({10, 0, 100, 40}, false);
    EXPECT_EQ(window->screenFrame(), primaryScreen());
    // Far outside the one offscreen screen, so there is no frame to report and the result is empty
    // rather than a fallback to the primary screen.
    window->setFrame({-5000, -5000, 100, 40}, false);
    EXPECT_EQ(window->screenFrame(), std::nullopt);
}

TEST_F(QtLayerWindowTest, ReplacingTheContentLayerAdoptsItAndNullMeansAFreshOne) {
    auto window = server.makeWindow(BackgroundWindow::configuration());
    window->setFrame({0, 0, 120, 30}, false);
    auto layer = GradientLayer::make();
    window->setContentLayer(layer);
    EXPECT_EQ(window->contentLayer(), layer);
    EXPECT_EQ(layer->frame(), Rect(0, 0, 120, 30));
    // Adoption also joins the layer to the server's context; it was made on its own, and commits
    // in that context are what lead to repaints.
    EXPECT_EQ(layer->context().get(), &server.layerContext());

    window->setContentLayer(nullptr);
    ASSERT_NE(window->contentLayer(), nullptr);
    EXPECT_NE(window->contentLayer(), layer);
}

// What the window system shows of `window` now, without asking the window to paint.
QImage onScreen(const QtLayerWindow& window) {
    // Reads what has already been painted. QWidget::grab() or render() would paint afresh and so
    // hide a repaint that never came.
    return QGuiApplication::primaryScreen()->grabWindow(window.widget().winId()).toImage();
}

// Nobody asks the window to redraw: committing the change is enough.
TEST_F(QtLayerWindowTest, ACommittedLayerChangeRepaintsTheWindow) {
    auto window = server.makeWindow(BackgroundWindow::configuration());
    auto& qt = static_cast<QtLayerWindow&>(*window);
    window->setFrame({0, 0, 60, 40}, true);
    window->contentLayer()->setBackgroundColor(Color::srgb(1, 0, 0));
    window->orderFrontRegardless();
    settle();
    ASSERT_EQ(onScreen(qt).pixelColor(30, 20), QColor(255, 0, 0));

    {
        LayerTransaction transaction(*window->contentLayer());
        transaction.setDisableActions(true);
        // The transaction is still open, so even a run of the event loop must leave the old red on
        // screen. The closing brace commits, and the next settle() brings the blue.
        window->contentLayer()->setBackgroundColor(Color::srgb(0, 0, 1));
        settle();
        EXPECT_EQ(onScreen(qt).pixelColor(30, 20), QColor(255, 0, 0));  // not before the commit
    }
    settle();
    EXPECT_EQ(onScreen(qt).pixelColor(30, 20), QColor(0, 0, 255));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

  protected:
    // Returning false passes the event on, so the widget still paints as usual while being
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// All windows share one layer context; a commit repaints the windows whose trees it wrote (a
// sublayer's write counts for its window), and no other.
TEST_F(QtLayerWindowTest, ACommitRepaintsOnlyTheWindowsWhoseLayersItWrote) {
    auto plate = server.makeWindow(BackgroundWindow::configuration());
    auto dots = server.makeWindow(BackgroundWindow::configuration());
    auto sublayer = Layer::make();
    dots->contentLayer()->addSublayer(sublayer);
    plate->setFrame({0, 0, 60, 40}, true);
    dots->setFrame({100, 0, 60, 40}, true);
    plate->orderFrontRegardless();
    dots->orderFrontRegardless();
    settle();
    // The counters go in after settle(), which keeps the paints from first showing the windows out
    // of the counts.
    PaintCounter platePaints(static_cast<QtLayerWindow&>(*plate).widget());
    PaintCounter dotsPaints(static_cast<QtLayerWindow&>(*dots).widget());

    for (int i = 0; i < 5; ++i) {
        LayerTransaction transaction(*plate->contentLayer());
        transaction.setDisableActions(true);
        plate->contentLayer()->setBackgroundColor(Color::srgb(0.1 * i, 0, 0));
        // Committed by hand, because the destructor would commit only after the settle() below.
        // Settling in each round matters too: Qt merges pending updates of a widget, so five
        // commits in a row could end in a single paint.
        transaction.commit();
        settle();
    }
    EXPECT_EQ(platePaints.count, 5);
    EXPECT_EQ(dotsPaints.count, 0) << "nothing of its own changed";

    {
        LayerTransaction transaction(*plate->contentLayer());
        // Equal to the last colour of the loop to the bit: 0.1 * 4 only changes the exponent and
        // gives exactly 0.4.
        plate->contentLayer()->setBackgroundColor(Color::srgb(0.4, 0, 0));  // no change: no write
    }
    settle();
    EXPECT_EQ(platePaints.count, 5);

    // Written with no transaction opened by the test, and on a child layer, yet it must reach the
    // window that holds the tree.
    sublayer->setFrame({1, 1, 4, 4});
    settle();
    EXPECT_EQ(dotsPaints.count, 1);
    EXPECT_EQ(platePaints.count, 5);
}

// A move by a fraction of a pixel keeps the native geometry, but the layers must follow it.
TEST_F(QtLayerWindowTest, ASubPixelMoveRedrawsTheLayersAtTheirNewPlace) {
    auto window = server.makeWindow(BackgroundWindow::configuration());
    auto& qt = static_cast<QtLayerWindow&>(*window);
    window->setFrame({20, 0, 60, 40}, true);
    window->contentLayer()->setBackgroundColor(Color::srgb(1, 0, 0));
    window->orderFrontRegardless();
    settle();
    ASSERT_EQ(onScreen(qt).pixelColor(0, 20).red(), 255);

    // The left edge 20.4 rounds to 20 and the right edge 80.4 to 80, so the native geometry stays
    // as it was and no native move or resize can trigger the redraw.
    window->setFrame({20.4, 0, 60, 40}, false);
    settle();
    EXPECT_EQ(qt.widget().geometry().x(), 20);
    // Full red covering 0.6 of the pixel gives 0.6 × 255 = 153.
    EXPECT_NEAR(onScreen(qt).pixelColor(0, 20).red(), 153, 3);  // the left edge now covers 0.6 of it
}

}  // namespace
}  // namespace rivurazi::desktop
