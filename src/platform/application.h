#pragma once

namespace rivurazi {

enum class ActivationPolicy { regular, accessory, prohibited };

// The running application object: activation and its policy.
class Application {
  public:
    virtual ~Application() = default;
    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    virtual void activate(bool ignoringOtherApps) = 0;
    // Ends the main loop; the delegate's will-terminate handler runs first.
    virtual void terminate() = 0;
};

}  // namespace rivurazi
