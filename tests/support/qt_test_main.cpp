// The view tests need a QApplication; without a display they use Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The offscreen platform warns whenever a window that stays on top is shown; it has no stacking.
QtMessageHandler previousHandler = nullptr;
void quietOffscreenStacking(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()")) return;
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    // Listing the tests runs the binary outside CTest's environment too; it must never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietOffscreenStacking);
    QApplication app(argc, argv);
    // Closing a test's last window must not end the application under the remaining tests.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
