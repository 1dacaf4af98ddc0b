#pragma once

#include <functional>
#include <memory>
#include <string>

class QDialog;
class QPushButton;

namespace rivurazi::desktop {

// The system's Accessibility prompt as this desktop shows it: a small dialog offering to open the
// privacy settings ("Open System Settings") or not ("Deny"). Like the platform's, it appears at
// most once in a process, and asking never waits for the answer. Make one per process.
class TrustPrompt {
  public:
    TrustPrompt(std::string appName, std::function<void()> openSettings);
    ~TrustPrompt();
    TrustPrompt(const TrustPrompt&) = delete;
    TrustPrompt& operator=(const TrustPrompt&) = delete;

    // Shows the prompt unless it was shown before; true when it did.
    bool request();
    [[nodiscard]] bool wasShown() const { return shown_; }
    [[nodiscard]] bool isVisible() const;

    [[nodiscard]] QDialog& dialog() const { return *dialog_; }
    [[nodiscard]] QPushButton& openButton() const { return *open_; }
    [[nodiscard]] QPushButton& denyButton() const { return *deny_; }

  private:
    std::function<void()> openSettings_;
    std::unique_ptr<QDialog> dialog_;
    QPushButton* open_ = nullptr;
    QPushButton* deny_ = nullptr;
    bool shown_ = false;
};

}  // namespace rivurazi::desktop
