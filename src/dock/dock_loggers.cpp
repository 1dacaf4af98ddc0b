/*
 * Builds four loggers on the platform's sink, differing only in category; a main bundle without an
 * identifier gives them an empty subsystem.
 */
#include "dock/dock_loggers.h"

#include "platform/log_categories.h"

namespace rivurazi {

namespace {
Logger make(Platform& platform, const char* category) {
    return Logger(platform.logSink(), platform.mainBundle().identifier.value_or(""), category);
}
}  // namespace

DockLoggers::DockLoggers(Platform& platform)
    : coordinator_(make(platform, logcat::kCoordinator)),
      indicators_(make(platform, logcat::kIndicators)),
      background_(make(platform, logcat::kBackground)),
      dots_(make(platform, logcat::kDots)) {}

}  // namespace rivurazi
