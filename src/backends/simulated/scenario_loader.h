#pragma once

#include "backends/simulated/scenario.h"
#include "backends/simulated/simulated_accessibility.h"
#include "backends/simulated/simulated_dock.h"
#include "backends/simulated/simulated_preferences_domain.h"
#include "backends/simulated/simulated_screens.h"
#include "backends/simulated/simulated_workspace.h"

namespace rivurazi::sim {

// Sets up the simulated Mac's parts as a scenario describes them: screens, trust, the Dock's
// preferences, the installed and running applications and the Dock. Posts nothing and leaves
// every call count at zero.
class ScenarioLoader {
  public:
    ScenarioLoader(SimulatedScreens& screens, SimulatedAccessibility& accessibility,
                   SimulatedPreferencesDomain& dockPreferences, SimulatedWorkspace& workspace,
                   SimulatedDock& dock)
        : screens_(screens),
          accessibility_(accessibility),
          dockPreferences_(dockPreferences),
          workspace_(workspace),
          dock_(dock) {}

    void load(const Scenario& scenario);

  private:
    void installApplications(const Scenario& scenario);
    void configureDock(const Scenario& scenario);

    SimulatedScreens& screens_;
    SimulatedAccessibility& accessibility_;
    SimulatedPreferencesDomain& dockPreferences_;
    SimulatedWorkspace& workspace_;
    SimulatedDock& dock_;
};

}  // namespace rivurazi::sim
