#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "backends/macos/c_interfaces.h"

namespace rivurazi::macos {

// One CFNotificationCenter seen by name only: each name is observed once, with immediate delivery
// (an agent is inactive most of the time, and held notifications would come late), and every
// arrival is handed to `deliver` on the thread the centre calls back on.
class CFNotificationRelay {
  public:
    using Deliver = std::function<void(const std::string& name)>;

    CFNotificationRelay(CFNotificationCenterRef center, Deliver deliver);
    ~CFNotificationRelay();
    CFNotificationRelay(const CFNotificationRelay&) = delete;
    CFNotificationRelay& operator=(const CFNotificationRelay&) = delete;

    void observe(const std::string& name);
    void post(const std::string& name);

  private:
    static void arrived(CFNotificationCenterRef center, void* observer, CFNotificationName name,
                        const void* object, CFDictionaryRef userInfo);

    CFNotificationCenterRef center_;
    Deliver deliver_;
    std::mutex mutex_;
    std::set<std::string> observed_;
};

}  // namespace rivurazi::macos
