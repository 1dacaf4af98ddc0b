/*
 * Records what the program asks of its application object and its update framework, in public
 * fields that tests read directly. Nothing is really activated, ended or updated: terminate()
 * counts and calls a hook, and the update controller passes each check back to the framework that
 * made it.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backends/simulated/call_journal.h"
#include "platform/application.h"
#include "platform/software_update.h"

namespace rivurazi::sim {

class RecordingApplication : public Application {
  public:
    ActivationPolicy activationPolicy() const override { return policy_; }
    void setActivationPolicy(ActivationPolicy p) override {
        policy_ = p;
        policyWrites.push_back(p);
    }
    void activate(bool ignoringOtherApps) override { activations.push_back(ignoringOtherApps); }
    // Returns to the caller, with or without a hook, so code after the call still runs unless the
    // hook prevents it.
    void terminate() override {
        ++terminateCalls;
        if (onTerminate) onTerminate();
    }
    std::function<void()> onTerminate;

    std::vector<ActivationPolicy> policyWrites;
    std::vector<bool> activations;
    int terminateCalls = 0;

  private:
    // The starting policy is not a write, so `policyWrites` is empty until the first set.
    ActivationPolicy policy_ = ActivationPolicy::accessory;
};

// An update framework that records what it was asked.
class RecordingUpdateFramework : public SoftwareUpdateFramework {
  public:
    class Controller : public StandardUpdaterController {
      public:
        explicit Controller(RecordingUpdateFramework& owner) : owner_(owner) {}
        void checkForUpdates() override { ++owner_.userChecks; }

      private:
        // A plain reference: the framework must outlive the controllers it makes, as each check
        // increments its counter.
        RecordingUpdateFramework& owner_;
    };

    std::unique_ptr<StandardUpdaterController> makeStandardUpdaterController(
        bool startingUpdater, UpdateUserDriverDelegate* delegate) override {
        journalCall(journal_, "updates.makeStandardUpdaterController");
        ++controllersMade;
        started = startingUpdater;
        this->delegate = delegate;
        return std::make_unique<Controller>(*this);
    }

    void setJournal(CallJournal* journal) { journal_ = journal; }

    int controllersMade = 0;
    bool started = false;
    int userChecks = 0;
    // The delegate of the latest controller made, not owned here.
    UpdateUserDriverDelegate* delegate = nullptr;

  private:
    CallJournal* journal_ = nullptr;
};

}  // namespace rivurazi::sim
