#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <variant>
#include <vector>

#include "backends/simulated/simulated_mac.h"
#include "settings/app_settings.h"

namespace rivurazi {

// Readable failure messages for stored values.
inline void PrintTo(const Value& v, std::ostream* os) {
    *os << v.typeName() << " ";
    std::visit(
        [os](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Bytes>) {
                *os << "<" << textOf(x).substr(0, 80) << ">";
            } else if constexpr (std::is_same_v<T, std::string>) {
                *os << '"' << x.substr(0, 80) << '"';
            } else {
                *os << x;
            }
        },
        v.storage());
}

}  // namespace rivurazi

namespace rivurazi::testing {

// A simulated Mac and a store made on it, with the calls of its hooks and its change signals counted.
class SettingsFixture : public ::testing::Test {
  protected:
    // Makes the store (registering defaults and migrating) over whatever the domain holds now.
    AppSettings& makeStore() {
        store = AppSettings::make(mac, {[this] { hooksCalled.push_back(Hook::heardOutsideChange); },
                                        [this] { hooksCalled.push_back(Hook::storedHideAppleIndicators); }});
        signalled = 0;
        hooksCalled.clear();
        counter = store->changeSignal().connect([this] { ++signalled; });
        return *store;
    }
    void clearCounts() {
        signalled = 0;
        hooksCalled.clear();
    }
    const Bytes* storedBytes(const char* key) {
        auto it = mac.defaults().stored().find(key);
        return it == mac.defaults().stored().end() ? nullptr : it->second.asBytes();
    }

    sim::SimulatedMac mac;
    std::shared_ptr<AppSettings> store;
    enum class Hook { heardOutsideChange, storedHideAppleIndicators };
    std::vector<Hook> hooksCalled;
    int signalled = 0;
    Subscription counter;
};

}  // namespace rivurazi::testing
