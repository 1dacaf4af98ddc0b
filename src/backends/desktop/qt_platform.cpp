/*
 * Builds the members that Qt platforms share and makes serial queues for them. updates_ is handed
 * the members bundle_ and log_, not the moved-from parameters, so both must stay declared before
 * it in the class.
 */
#include "backends/desktop/qt_platform.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/thread_serial_queue.h"

namespace rivurazi::desktop {

namespace {

// Empty without a QCoreApplication, so the platform must be made after the application to see its
// arguments.
std::vector<std::string> applicationArguments() {
    std::vector<std::string> out;
    if (!QCoreApplication::instance()) return out;
    for (const auto& a : QCoreApplication::arguments()) out.push_back(a.toStdString());
    return out;
}

}  // namespace

QtPlatform::QtPlatform(BundleInfo bundle, std::string logSubsystem, DesktopLogSink::Options logOptions,
                       std::unique_ptr<StatusBar> statusBar)
    : bundle_(std::move(bundle)),
      arguments_(applicationArguments()),
      log_(std::move(logSubsystem), logOptions),
      statusBar_(std::move(statusBar)),
      updates_(bundle_, log_) {}

QtPlatform::~QtPlatform() = default;

std::shared_ptr<SerialQueue> QtPlatform::makeSerialQueue(const std::string& label) {
    return std::make_shared<ThreadSerialQueue>(label);
}

}  // namespace rivurazi::desktop
