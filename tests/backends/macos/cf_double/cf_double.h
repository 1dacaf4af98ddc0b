#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/simulated/simulated_mac.h"
#include "platform/value.h"

// A double of the CoreFoundation and Accessibility C functions declared in macos_c_interfaces.h,
// over the simulated Mac: AXUIElementRef over the simulated Dock's elements, AXObserverRef over
// its observers, the Dock's CFPreferences domain over its preferences, the Darwin and distributed
// centres over the simulated ones. Every CF object is a small reference-counted object that the
// double keeps until the session ends, so that it can tell a leak (a reference never released),
// an over-release (a release of an object already gone) and a use of a released object apart.
namespace rivurazi::cfdouble {

struct Report {
    std::size_t made = 0;      // objects the calls handed out or made internally
    std::size_t retains = 0;   // CFRetain calls on counted objects
    std::size_t releases = 0;  // CFRelease calls on counted objects (the double's own included)
    // "leak: <kind> <description> (<references> references left)", one per object still alive.
    std::vector<std::string> leaks;
    // Over-releases, uses of released objects, null or wrong arguments.
    std::vector<std::string> faults;

    [[nodiscard]] bool clean() const { return leaks.empty() && faults.empty(); }
    [[nodiscard]] std::string describe() const;
};

// Binds the double to a simulated Mac for its lifetime. One session at a time; make it after the
// Mac and end it before.
class Session {
  public:
    explicit Session(sim::SimulatedMac& mac);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Leaks (objects alive now) and every fault since the session began.
    [[nodiscard]] Report report() const;
    // CF and AX functions called, by name.
    [[nodiscard]] int calls(const std::string& function) const;
    void resetCalls();

    // An application domain other than the Dock's, as another process would change it: written
    // to its store (seen after the next synchronisation) and announced on the Darwin centre
    // under the domain's name, as cfprefsd does.
    void writeFromOtherProcess(const std::string& applicationId, const std::string& key,
                               const std::optional<Value>& value);
    // What the store of an application domain other than the Dock's holds (after synchronising).
    [[nodiscard]] std::map<std::string, Value> persisted(const std::string& applicationId) const;
    void setSynchronizeFails(const std::string& applicationId, bool fails);

    // Makes the next AXUIElementCopyMultipleAttributeValues answer with this error for the whole call.
    void failNextBatchedRead(int axError);
};

}  // namespace rivurazi::cfdouble
