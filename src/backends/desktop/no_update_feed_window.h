#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace rivurazi::desktop {

// The window a user-initiated update check opens: which version is installed, and that this
// build has no update feed to look for another one.
class NoUpdateFeedWindow : public QDialog {
  public:
    static constexpr const char* kTitle = "Software Update";

    NoUpdateFeedWindow(const std::string& shortVersion, const std::string& build);

    QString headline() const;
    QString explanation() const;

  private:
    QLabel* headline_;
    QLabel* explanation_;
};

}  // namespace rivurazi::desktop
