#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "platform/signal.h"

namespace rivurazi {

struct Notification {
    std::string name;
    // The sender. Observers test its type with std::any_cast (e.g. `UserDefaults*`).
    std::any object;
    std::map<std::string, std::any> userInfo;
};

// A notification centre. The in-process one delivers synchronously on the poster's thread;
// the distributed one delivers on the main queue. Observers are RAII tokens.
class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;
    virtual ~NotificationCenter() = default;

    // Observes every notification named `name` (any sender).
    [[nodiscard]] virtual Subscription addObserver(const std::string& name, Handler handler) = 0;
    virtual void post(const Notification& notification) = 0;
};

// The Darwin notification centre: names only, delivered on an arbitrary thread, across processes.
class DarwinNotificationCenter {
  public:
    using Handler = std::function<void(const std::string& name)>;
    virtual ~DarwinNotificationCenter() = default;

    [[nodiscard]] virtual Subscription addObserver(const std::string& name, Handler handler) = 0;
    virtual void post(const std::string& name) = 0;
};

}  // namespace rivurazi
