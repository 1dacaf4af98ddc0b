/*
 * Builds a small non-modal dialog that states the installed version and explains that no update
 * check is possible. The constructor does all the work; the two accessors read the text back from
 * the labels, so they give what is on show.
 */
#include "backends/desktop/no_update_feed_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "build_config.h"
#include "platform/bundle_info.h"

namespace rivurazi::desktop {

namespace {

QString versionText(const std::string& shortVersion, const std::string& build) {
    // The arguments pass through displayedVersion first, and its result is what appears: "1.2" and
    // "34" coming back read "1.2 (34)".
    const DisplayedVersion shown = displayedVersion(BundleInfo{{}, shortVersion, build});
    return QString("%1 (%2)").arg(QString::fromStdString(shown.shortVersion),
                                  QString::fromStdString(shown.build));
}

}  // namespace

NoUpdateFeedWindow::NoUpdateFeedWindow(const std::string& shortVersion, const std::string& build) {
    setWindowTitle(kTitle);
    setModal(false);
    headline_ =
        new QLabel(QString("%1 %2 is installed.")
                       .arg(QString::fromUtf8(build::kProductName), versionText(shortVersion, build)));
    QFont bold = headline_->font();
    bold.setBold(true);
    headline_->setFont(bold);
    explanation_ = new QLabel(
        "This build has no update feed, so it cannot look for a newer version. Nothing was sent "
        "over the network.");
    explanation_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Installed on the dialog, the layout makes it the parent of the widgets added below, so it
    // deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(10);
    layout->addWidget(headline_);
    layout->addWidget(explanation_);
    layout->addWidget(buttons);
    // With the width fixed, the wrapped explanation decides the height.
    setFixedWidth(380);
}

QString NoUpdateFeedWindow::headline() const {
    return headline_->text();
}

QString NoUpdateFeedWindow::explanation() const {
    return explanation_->text();
}

}  // namespace rivurazi::desktop
