#pragma once

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace rivurazi::widgets {
class ToggleSwitch;
}

namespace rivurazi::desktop {

// The desktop's stand-in for the system settings' Accessibility list: a small window that lists
// the program with a switch that grants or revokes its Accessibility trust. The switch shows the
// trust as it is whenever the pane is opened and after every change.
class PrivacyPane {
  public:
    static constexpr const char* kAddress =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
    static constexpr const char* kTitle = "Privacy & Security \u2014 Accessibility";

    PrivacyPane(std::string appName, std::function<bool()> isTrusted, std::function<void(bool)> setTrusted);
    ~PrivacyPane();
    PrivacyPane(const PrivacyPane&) = delete;
    PrivacyPane& operator=(const PrivacyPane&) = delete;

    // Shows the pane when `address` is its own; false, and nothing shown, for any other.
    bool open(const std::string& address);
    void show();
    [[nodiscard]] bool isVisible() const;

    [[nodiscard]] QWidget& widget() const { return *window_; }
    [[nodiscard]] widgets::ToggleSwitch& trustSwitch() const { return *switch_; }

  private:
    void refresh();
    void userSwitched(bool on);

    std::function<bool()> isTrusted_;
    std::function<void(bool)> setTrusted_;
    std::unique_ptr<QWidget> window_;
    widgets::ToggleSwitch* switch_ = nullptr;
};

}  // namespace rivurazi::desktop
