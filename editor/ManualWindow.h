#pragma once

#include <QDialog>

class QTextBrowser;

namespace sorano {

// The manual in a window of the program's own, for when no browser can be started.
class ManualWindow : public QDialog {
    Q_OBJECT

public:
    ManualWindow(const QString& manualPath, QWidget* parent);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace sorano
