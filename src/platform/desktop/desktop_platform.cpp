#include "platform/desktop/desktop_platform.h"

#include <QCoreApplication>
#include <QStringList>

#include "build_config.h"
#include "platform/thread_serial_queue.h"

namespace rivurazi::desktop {

namespace {

std::vector<std::string> applicationArguments() {
    std::vector<std::string> out;
    if (!QCoreApplication::instance()) return out;
    for (const auto& a : QCoreApplication::arguments()) out.push_back(a.toStdString());
    return out;
}

}  // namespace

BundleInfo DesktopPlatform::defaultBundle() {
    return BundleInfo{build::kBundleIdentifier, build::kShortVersion, build::kBuildNumber};
}

DesktopPlatform::DesktopPlatform() : DesktopPlatform(Options{}) {}

DesktopPlatform::DesktopPlatform(Options options)
    : options_(std::move(options)),
      arguments_(applicationArguments()),
      log_(build::kBundleIdentifier, options_.log),
      defaults_(options_.bundle.identifier.value_or(""), center_, log_, &darwin_) {}

std::shared_ptr<SerialQueue> DesktopPlatform::makeSerialQueue(const std::string& label) {
    return std::make_shared<ThreadSerialQueue>(label);
}

}  // namespace rivurazi::desktop
