#include "shell_ui/about_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QLabel>

#include "build_config.h"
#include "shell_views_fixture.h"

namespace rivurazi::ui {
namespace {

class AboutWindowTest : public testing::ShellViewsTest {
  protected:
    AboutWindow& openAbout() {
        delegate->openAbout();
        mac.runUntilIdle();
        auto window = std::dynamic_pointer_cast<AboutWindow>(delegate->aboutWindow());
        EXPECT_TRUE(window);
        return *window;
    }
    static QString text(const AboutWindow& window, const char* name) {
        QWidget& content = window.contentView();
        if (auto* label = content.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
        if (auto* button = content.findChild<QAbstractButton*>(QString::fromLatin1(name)))
            return button->text();
        return {};
    }
};

TEST_F(AboutWindowTest, A320By360WindowWithOnlyACloseButtonAndNoTitle) {
    AboutWindow& window = openAbout();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.contentView().size(), QSize(320, 360));
    const QWidget& widget = window.widget();
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_TRUE(window.title().isEmpty());
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The view fills the whole content.
    EXPECT_EQ(testing::named<AboutView>(window.widget(), AboutView::kObjectName).size(), QSize(320, 360));
}

TEST_F(AboutWindowTest, ShowsTheProductTheVersionTheWebsiteTheMakerAndThisYear) {
    AboutWindow& window = openAbout();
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
    AboutWindow& window = openAbout();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window.widget().geometry().marginsAdded(window.decoration());
    EXPECT_NEAR(outer.center().x(), area.center().x(), 1);
    EXPECT_LT(outer.center().y(), area.center().y());  // a little above the middle

    // Dragging the background of the About view moves it.
    const QPoint before = window.widget().pos();
    QWidget& content = testing::named<AboutView>(window.widget(), AboutView::kObjectName);
    const QPoint grip(10, 10);
    QTest::mousePress(&content, Qt::LeftButton, {}, grip);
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
