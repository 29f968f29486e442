/*
 * Builds a dialog that deletes itself on close, filled edge to edge by a text browser. The browser
 * shows the manual file, or, when the path names no file, a plain notice giving that path.
 */
#include "editor/ManualWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace sorano {

ManualWindow::ManualWindow(const QString& manualPath, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Sorano 説明書"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 640);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    // Relative links and images in the manual resolve against the manual's own folder.
    browser_->setSearchPaths({QFileInfo(manualPath).absolutePath()});
    if (QFileInfo(manualPath).isFile())
        browser_->setSource(QUrl::fromLocalFile(manualPath));
    else
        browser_->setPlainText(QStringLiteral("説明書が見つかりません。\n%1").arg(manualPath));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

} // namespace sorano
