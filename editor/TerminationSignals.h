#pragma once

#include <QObject>

namespace sorano {

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in a terminal) into an
// orderly quit of the application, so that the window's shutdown runs and the state file is
// written as when the window is closed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
};

} // namespace sorano
