/*
 * Opens the About window through the fixture's delegate, then checks its text, fixed size, window
 * buttons and position. The helpers open the window, let pending work run, and read labels out of
 * its content by object name. The version text is tested apart from them, since it depends on
 * nothing but the bundle's data. The placement test runs in one fixed order: open, drag, close,
 * open again, each step judged against the position before the drag.
 */
#include "app/ui/about_window.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "shell_views_fixture.h"

namespace rivurazi::ui {
namespace {

using testing::savePng;

class AboutWindowTest : public testing::ShellViewsTest {
  protected:
    // The shared pointer here is local, so the returned reference relies on the delegate still
    // holding the window.
    AboutWindow& openAbout() {
        delegate->openAbout();
        mac.runUntilIdle();
        auto window = std::dynamic_pointer_cast<AboutWindow>(delegate->aboutWindow());
        EXPECT_TRUE(window);
        return *window;
    }
    // A missing label reads as an empty string, so a renamed object shows up as a failed
    // comparison and not as a null dereference.
    static QString labelText(const AboutWindow& window, const char* name) {
        auto* label = window.contentView().findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
};

TEST(AboutVersionTextTest, VersionAndBuildWithTheirFallbacks) {
    struct Row {
        BundleInfo bundle;
        const char* text;
    };
    // The two fallbacks are independent: an empty version becomes 1.0 and an empty build becomes
    // 1. The last row needs both.
    const Row rows[] = {
        {{"id", "2.3", "41"}, "Version 2.3 (41)"},
        {{"id", "", "41"}, "Version 1.0 (41)"},
        {{"id", "2.3", ""}, "Version 2.3 (1)"},
        {{std::nullopt, "", ""}, "Version 1.0 (1)"},
    };
    for (const Row& row : rows) EXPECT_EQ(aboutVersionText(row.bundle), QString::fromLatin1(row.text));
}

TEST_F(AboutWindowTest, A320By360WindowWithOnlyACloseButtonAndNoTitle) {
    AboutWindow& window = openAbout();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.contentView().size(), QSize(320, 360));
    const QWidget& widget = window.widget();
    // Equal smallest and largest sizes leave the user nothing to resize.
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_TRUE(window.title().isEmpty());
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(labelText(window, "appName"), QStringLiteral("Rivurazi"));
    EXPECT_EQ(labelText(window, "version"), aboutVersionText(mac.mainBundle()));

    // The window background colour shows behind the content.
    const QImage drawn = window.widget().grab().toImage();
    EXPECT_EQ(drawn.pixelColor(4, 4), widget.palette().color(QPalette::Window));
    savePng(drawn, "about_window");
}

TEST_F(AboutWindowTest, PlacedInTheMiddleOfTheScreenOnceAndThenWhereTheUserLeftIt) {
    AboutWindow& window = openAbout();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The decoration is added so the whole frame is measured. The pixel of slack below absorbs the
    // rounding of integer centres.
    const QRect outer = window.widget().geometry().marginsAdded(window.decoration());
    EXPECT_NEAR(outer.center().x(), area.center().x(), 1);
    EXPECT_LT(outer.center().y(), area.center().y());  // a little above the middle

    // Dragging the background moves it.
    const QPoint before = window.widget().pos();
    QWidget& content = window.contentView();
    const QPoint grip(10, 10);
    QTest::mousePress(&content, Qt::LeftButton, {}, grip);
    // No button causes a move, hence NoButton, but the left one is still listed as held. The
    // pointer goes from (10, 10) to (40, 30), so the window must shift by (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 20)),
                     QPointF(content.mapToGlobal(grip + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&content, &move);
    QTest::mouseRelease(&content, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(window.widget().pos(), before + QPoint(30, 20));

    // Closing and opening again keeps the place and changes nothing else.
    const auto writes = mac.recordingApplication().policyWrites.size();
    window.close();
    EXPECT_FALSE(window.isVisible());
    AboutWindow& again = openAbout();
    EXPECT_EQ(&again, &window);
    EXPECT_EQ(again.widget().pos(), before + QPoint(30, 20));
    EXPECT_EQ(mac.recordingApplication().policyWrites.size(), writes);
    EXPECT_EQ(policy(), ActivationPolicy::accessory);
}

}  // namespace
}  // namespace rivurazi::ui
