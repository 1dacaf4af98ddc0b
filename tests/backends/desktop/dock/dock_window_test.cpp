// The simulated Dock's own window: what it draws from the Dock's model, and how it follows the
// Dock process through restarts and clicks.
#include "backends/desktop/dock/dock_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "backends/desktop/desktop_log_sink.h"
#include "backends/desktop/desktop_test_support.h"
#include "backends/desktop/dock/dock_drawing.h"
#include "backends/desktop/drawing/drawing_test_support.h"
#include "backends/desktop/drawing/window_compositor.h"
#include "backends/desktop/qt_main_loop.h"
#include "dock/dock_geometry.h"
#include "platform/accessibility_names.h"
#include "platform/steady_clock.h"
#include "widgets/qt_color.h"

namespace rivurazi::desktop {
namespace {

using testing::pixelDown;
using testing::waitFor;

const Rect kScreen{0, 0, 1440, 900};

// Finder and Notes run, Safari and Mail do not; separator, folder and trash follow.
sim::Scenario dockScenario(const std::string& orientation, bool showIndicators) {
    auto s = sim::Scenario::standard();
    s.screens = {Screen{kScreen, kScreen}};
    s.dockPreferences = {{"orientation", Value(orientation)},
                         {"tilesize", Value(48)},
                         {"show-process-indicators", Value(showIndicators)}};
    s.apps[3].running = true;  // Notes
    s.dock.relaunchDelay = 0.2;
    return s;
}

class DockWindowTest : public testing::FreshConfigHome {
  protected:
    void SetUp() override {
        FreshConfigHome::SetUp();
        host_ = std::make_unique<DockHost>(loop_, log_);
    }
    void TearDown() override {
        window_.reset();
        host_.reset();
        FreshConfigHome::TearDown();
    }
    void show(const sim::Scenario& scenario) {
        host_->load(scenario, DockHost::PreferenceWrite::all);
        window_ = std::make_unique<DockWindow>(*host_, server_);
    }
    QImage screen() const { return WindowCompositor(kScreen).composite(server_.windows()); }

    // Screen points (y down) of the window's local points.
    QPointF onScreen(const QPointF& local) const {
        const Rect f = window_->window().frame();
        return {f.x + local.x(), kScreen.height - f.maxY() + local.y()};
    }
    QPointF iconCentre(std::size_t tile) const {
        const auto& s = window_->drawing().snapshot();
        const Rect& image = *s.tiles.at(tile).image;
        return {image.midX() - s.listFrame.x, image.midY() - s.listFrame.y};
    }
    // Where a bottom Dock's indicator would be, whether or not the tile has one: under the
    // artwork, half-way between it and the tile's bottom edge.
    QPointF indicatorPlace(std::size_t tile) const {
        const auto& s = window_->drawing().snapshot();
        const double bottom = s.tiles.at(tile).frame->maxY() - s.listFrame.y;
        const QRectF art = *window_->drawing().artworkFrame(tile);
        return {art.center().x(), (art.bottom() + bottom) / 2};
    }
    QRectF localFrame(std::size_t tile) const {
        const auto& s = window_->drawing().snapshot();
        const Rect& f = *s.tiles.at(tile).frame;
        return {f.x - s.listFrame.x, f.y - s.listFrame.y, f.width, f.height};
    }
    static bool isLight(const QColor& c) { return qGray(c.rgb()) > 200; }

    SteadyClock clock_;
    QtMainLoop loop_{clock_};
    DesktopLogSink log_{"test", DesktopLogSink::Options{nullptr, false}};
    QtWindowServer server_;
    std::unique_ptr<DockHost> host_;
    std::unique_ptr<DockWindow> window_;
};

TEST_F(DockWindowTest, SitsAtTheDocksLevelOverTheListAndTakesClicks) {
    show(dockScenario("bottom", true));
    const auto& c = window_->window().configuration();
    EXPECT_EQ(c.level, WindowLevel::dock());
    EXPECT_FALSE(c.ignoresMouseEvents);
    EXPECT_FALSE(c.canBecomeKey);
    EXPECT_TRUE(window_->window().isVisible());
    const auto s = host_->snapshot();
    EXPECT_EQ(window_->window().frame(), s.windowFrame());
    // A bottom Dock sits 4 points above the screen's bottom edge, centred.
    EXPECT_EQ(window_->window().frame().y, 4);
    EXPECT_DOUBLE_EQ(window_->window().frame().midX(), kScreen.midX());
}

// Each application tile shows its icon colour; the Dock's own light dot sits under the running
// ones only, and none is drawn once its preference says so.
TEST_F(DockWindowTest, DrawsTilesAndItsOwnIndicatorsUnderRunningApplicationsOnly) {
    struct Case {
        const char* name;
        bool showIndicators;
    };
    for (const Case& c : {Case{"dock_window_bottom", true}, Case{"dock_window_no_indicators", false}}) {
        SCOPED_TRACE(c.name);
        window_.reset();
        show(dockScenario("bottom", c.showIndicators));
        const QImage image = screen();
        testing::savePng(image.copy(QRect(360, 800, 720, 100)), c.name);

        const auto& s = window_->drawing().snapshot();
        ASSERT_EQ(s.tiles.size(), 7u);
        for (std::size_t i = 0; i < 4; ++i) {
            const QColor expected = widgets::qtColor(s.tiles[i].icon->color);
            // Away from the glyph, the icon's own colour, shaded a little from top to bottom.
            const QPointF p = onScreen(iconCentre(i) + QPointF(-18, 0));
            const QColor got = pixelDown(image, p.x(), p.y());
            EXPECT_NEAR(got.hue(), expected.hue(), 12) << s.tiles[i].name;
            const bool running = s.tiles[i].running;
            const QPointF dot = onScreen(indicatorPlace(i));
            EXPECT_EQ(isLight(pixelDown(image, dot.x(), dot.y())), running && c.showIndicators)
                << s.tiles[i].name;
        }
        // No dot under the folder or the trash either.
        for (std::size_t i = 5; i < 7; ++i) {
            const QPointF dot = onScreen(indicatorPlace(i));
            EXPECT_FALSE(isLight(pixelDown(image, dot.x(), dot.y())));
        }
    }
}

// On a left Dock the dots face the screen's left edge.
TEST_F(DockWindowTest, IndicatorsOfASideDockFaceTheScreenEdge) {
    show(dockScenario("left", true));
    const QImage image = screen();
    testing::savePng(image.copy(QRect(0, 250, 120, 400)), "dock_window_left");
    EXPECT_EQ(window_->drawing().edge(), DockDrawing::Edge::left);
    const auto finder = window_->drawing().indicatorCenter(0);
    ASSERT_TRUE(finder);
    // In the gap between the tile's left edge and the artwork, clear of both.
    const QRectF art = *window_->drawing().artworkFrame(0);
    const double r = DockDrawing::kIndicatorDiameter / 2;
    EXPECT_GT(finder->x() - r, localFrame(0).left());
    EXPECT_LT(finder->x() + r, art.left());
    EXPECT_DOUBLE_EQ(finder->y(), art.center().y());
    const QPointF p = onScreen(*finder);
    EXPECT_TRUE(isLight(pixelDown(image, p.x(), p.y())));
    EXPECT_FALSE(window_->drawing().indicatorCenter(1));  // Safari does not run
}

// The icon square the program reads from the Dock holds everything the Dock draws of the icon, so
// a dot placed outside that square (any distance, any size) never covers the artwork; the
// artwork keeps the icon grid's margin inside the image frame, and the Dock's own indicator sits
// in the tile, clear of the artwork.
TEST_F(DockWindowTest, TheProgramsIconSquareHoldsTheDrawnArtwork) {
    for (const char* orientation : {"bottom", "left", "right"}) {
        for (int tileSize : {24, 48, 64, 128}) {
            SCOPED_TRACE(std::string(orientation) + " " + std::to_string(tileSize));
            window_.reset();
            auto scenario = dockScenario(orientation, true);
            scenario.dockPreferences.insert_or_assign("tilesize", Value(tileSize));
            show(scenario);
            DockGeometry geometry(
                {host_->accessibility(), host_->workspace(), host_->dockPreferences(), host_->screens()});
            const auto layout = geometry.readLayout();
            ASSERT_TRUE(layout);
            const auto& s = window_->drawing().snapshot();
            std::size_t app = 0;
            for (std::size_t i = 0; i < s.tiles.size(); ++i) {
                if (s.tiles[i].subrole != ax::kApplicationDockItem) continue;
                ASSERT_LT(app, layout->items.size());
                const Rect& square = layout->items[app++].iconFrame;
                const QRectF art =
                    window_->drawing().artworkFrame(i)->translated(s.listFrame.x, s.listFrame.y);
                const QRectF image(s.tiles[i].image->x, s.tiles[i].image->y, s.tiles[i].image->width,
                                   s.tiles[i].image->height);
                const QRectF held(square.x - 1e-9, square.y - 1e-9, square.width + 2e-9,
                                  square.height + 2e-9);
                EXPECT_TRUE(held.contains(art)) << s.tiles[i].name;
                EXPECT_NEAR(art.left() - image.left(), image.width() * DockDrawing::kIconGridMargin, 1e-9);
                if (auto c = window_->drawing().indicatorCenter(i)) {
                    const double r = DockDrawing::kIndicatorDiameter / 2;
                    const QRectF dot(c->x() - r, c->y() - r, 2 * r, 2 * r);
                    EXPECT_TRUE(localFrame(i).contains(dot)) << s.tiles[i].name;
                    EXPECT_FALSE(dot.intersects(*window_->drawing().artworkFrame(i))) << s.tiles[i].name;
                }
            }
        }
    }
}

// "killall Dock" takes the window away; the relaunched process, with a new pid, brings it back.
TEST_F(DockWindowTest, RestartTakesTheWindowAwayAndTheNewProcessBringsItBack) {
    show(dockScenario("bottom", true));
    const auto pid = host_->snapshot().pid;
    ASSERT_EQ(host_->processRunner().run("/usr/bin/killall", {"Dock"}), 0);
    ASSERT_TRUE(waitFor([&] { return !window_->window().isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return window_->window().isVisible(); }));
    EXPECT_NE(host_->snapshot().pid, pid);
    EXPECT_EQ(window_->window().widget().windowTitle(), QString("Dock (pid %1)").arg(*host_->snapshot().pid));
}

TEST_F(DockWindowTest, ClickingAnIconLaunchesItsApplication) {
    show(dockScenario("bottom", true));
    const QPointF safari = iconCentre(1);
    QTest::mouseClick(&window_->window().widget(), Qt::LeftButton, {}, safari.toPoint());
    ASSERT_TRUE(waitFor([&] { return window_->drawing().snapshot().tiles[1].running; }));
    EXPECT_EQ(host_->workspace().runningApplications("com.apple.Safari").size(), 1u);
}

// A recorded tile may have any geometry: absurd sizes, far-off places, no size at all. The
// stand-in draws the rest and skips what cannot be shown, with every conversion to pixels defined.
TEST(DockDrawingTest, DrawsWhateverGeometryItIsGiven) {
    DockSnapshot snapshot;
    snapshot.running = true;
    snapshot.listFrame = Rect(0, 0, 200, 70);
    snapshot.primaryScreen = Rect(0, 0, 1440, 900);
    auto tile = [](Rect frame, std::optional<Rect> image) {
        return DockTileSnapshot{ax::kApplicationDockItem, "a.b", "App", true, frame, image, AppIcon{}};
    };
    snapshot.tiles = {tile(Rect(10, 2, 60, 1e300), std::nullopt),
                      tile(Rect(1e300, -1e300, 1, 1), std::nullopt),
                      tile(Rect(10, 2, 60, 66), Rect(0, 0, 1e300, 1e300)),
                      tile(Rect(80, 2, 0, 0), std::nullopt), tile(Rect(120, 2, 60, 66), std::nullopt)};
    DockDrawing drawing;
    drawing.setSnapshot(snapshot);
    QImage image(200, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.paint(painter, QRectF(0, 0, 200, 70));
    painter.end();
    EXPECT_NE(image.pixelColor(150, 35).alpha(), 0) << "the sound tile is drawn";
}

}  // namespace
}  // namespace rivurazi::desktop
