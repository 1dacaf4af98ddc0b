/*
 * Shows the About window at one fixed size, with a centred name and version as its first content.
 * The constructor gives the content area a layout before any view goes in, since setAboutView adds
 * to that layout. A later setAboutView call swaps the placeholder for another view, and the
 * content area becomes the parent of whichever view is in place.
 */
#include "app/ui/about_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "build_config.h"
#include "widgets/qt_text.h"

namespace rivurazi::ui {

using widgets::qtText;

QString aboutVersionText(const BundleInfo& bundle) {
    const DisplayedVersion shown = displayedVersion(bundle);
    // Both values go in with one call, so a percent sign inside the version is not taken for a
    // placeholder; 1.0 and 1 give "Version 1.0 (1)".
    return QStringLiteral("Version %1 (%2)").arg(qtText(shown.shortVersion), qtText(shown.build));
}

AboutWindow::AboutWindow(std::unique_ptr<widgets::WindowHost> host, const BundleInfo& bundle)
    : HostedWindow(std::move(host)) {
    setMovableByBackground(true);
    widget().setBackgroundRole(QPalette::Window);
    widget().setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    setAboutView(makePlaceholder(bundle));

    setContentSize(kContentSize);
    const Size frame = frameSizeForContentSize(kContentSize);
    setMinSize(frame);
    setMaxSize(frame);
}

QWidget* AboutWindow::makePlaceholder(const BundleInfo& bundle) {
    auto* view = new QWidget();
    auto* layout = new QVBoxLayout(view);
    layout->addStretch(1);
    auto* name = new QLabel(qtText(kAppName), view);
    name->setObjectName(QStringLiteral("appName"));
    QFont font = name->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    name->setFont(font);
    auto* version = new QLabel(aboutVersionText(bundle), view);
    version->setObjectName(QStringLiteral("version"));
    version->setForegroundRole(QPalette::PlaceholderText);
    for (QLabel* label : {name, version}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return view;
}

void AboutWindow::setAboutView(QWidget* view) {
    if (!view) return;
    // Deleting the old widget also takes it out of the layout.
    delete view_;
    view_ = view;
    view_->setParent(&contentView());
    contentView().layout()->addWidget(view_);
}

}  // namespace rivurazi::ui
