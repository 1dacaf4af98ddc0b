/*
 * Opens the About window through the app delegate and checks its shape, its texts and its position
 * on the real Qt widgets. Each test goes through openAbout(), which runs the simulated main loop
 * until idle before it looks for the window among Qt's top-level widgets. Parts of the window are
 * found by object name, so renaming a widget breaks these tests even if it looks the same.
 */
#include "shell_ui/about_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <stdexcept>

#include "build_config.h"
#include "shell_views_fixture.h"

namespace rivurazi::ui {
namespace {

class AboutWindowTest : public testing::ShellViewsTest {
  protected:
    // The About window as the window system lists it.
    QWidget& openAbout() {
        delegate->openAbout();
        mac.runUntilIdle();
        QWidget* window = testing::topLevelNamed(AboutWindow::kWindowName);
        // Throws because gtest's ASSERT macros cannot be used in a function that returns a value;
        // gtest reports the exception as a failure of the running test.
        if (window == nullptr) throw std::runtime_error("no About window");
        return *window;
    }
    static QString text(const QWidget& window, const char* name) {
        if (auto* label = window.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
        if (auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name)))
            return button->text();
        // A name that matches neither a label nor a button gives an empty string, so it shows up
        // as a text mismatch.
        return {};
    }
};

TEST_F(AboutWindowTest, A320By360WindowWithOnlyACloseButtonAndNoTitle) {
    const QWidget& widget = openAbout();
    ASSERT_TRUE(widget.isVisible());
    const AboutView& view = testing::named<AboutView>(widget, AboutView::kObjectName);
    EXPECT_EQ(view.parentWidget()->size(), QSize(320, 360));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_TRUE(widget.windowTitle().isEmpty());
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The view fills the whole content.
    EXPECT_EQ(view.size(), QSize(320, 360));
}

TEST_F(AboutWindowTest, ShowsTheProductTheVersionTheWebsiteTheMakerAndThisYear) {
    const QWidget& window = openAbout();
    EXPECT_EQ(text(window, "title"), QStringLiteral("Rivurazi"));
    EXPECT_EQ(text(window, "tagline"), QStringLiteral("A solid background behind your Dock"));
    EXPECT_EQ(text(window, "version"), QString::fromStdString(AboutModel::versionText(mac.mainBundle())));
    EXPECT_EQ(text(window, "website"), QString::fromUtf8(build::kWebsiteHost));
    EXPECT_EQ(text(window, "madeWithCareBy"), QStringLiteral("Made with care by"));
    EXPECT_EQ(text(window, "makerLink"), QString::fromUtf8(build::kMakerName));
    EXPECT_EQ(text(window, "footer"),
              QString::fromUtf8(build::kFooterNotice) + " " + QString::number(QDate::currentDate().year()));
}

TEST_F(AboutWindowTest, PlacedInTheMiddleOfTheScreenOnceAndThenWhereTheUserLeftIt) {
    QWidget& window = openAbout();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window.frameGeometry();
    // QRect::center() rounds to whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(outer.center().x(), area.center().x(), 1);
    EXPECT_LT(outer.center().y(), area.center().y());  // a little above the middle

    // Dragging the background of the About view moves it.
    const QPoint before = window.pos();
    QWidget& content = testing::named<AboutView>(window, AboutView::kObjectName);
    const QPoint grip(10, 10);
    QTest::mousePress(&content, Qt::LeftButton, {}, grip);
    // Built by hand to carry a drag's state: no button changes during a move, but the left one is
    // still held. The global point is worked out before the window moves, so it lies exactly (30,
    // 20) from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                     QPointF(content.mapToGlobal(grip + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&content, &move);
    // This point is local to the window that has already moved, so on screen it lies another (30,
    // 20) further on. The expected position therefore also shows that the release moves nothing.
    QTest::mouseRelease(&content, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));

    // Closing and opening again keeps the place and changes nothing else.
    const auto writes = mac.recordingApplication().policyWrites.size();
    window.close();
    EXPECT_FALSE(window.isVisible());
    QWidget& again = openAbout();
    // The same address means closing only hid the window, which is also why `window` may still be
    // used after close().
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(again.pos(), before + QPoint(30, 20));
    EXPECT_EQ(mac.recordingApplication().policyWrites.size(), writes);
    EXPECT_EQ(policy(), ActivationPolicy::accessory);
}

}  // namespace
}  // namespace rivurazi::ui
