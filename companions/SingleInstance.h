#pragma once

#include "companions/RemoteKeyServer.h"

#include <QObject>
#include <QString>

namespace sorano {

// One window per program: a second window under the same title could not receive messages,
// and two windows over one file would overwrite each other's work. The first start of a
// program receives the command lines of later starts on a socket of its own (beside the
// remote-key sockets, which stay as they are); a later start hands its argument over and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `program` names the program ("sorano", "memora", …).
    explicit SingleInstance(const QString& program, QObject* parent = nullptr);

    // True when a running start of the program took `argument`: this start is to end. Else
    // this start is the first, and from now on it receives later starts' arguments.
    bool handOver(const QString& argument);

signals:
    // A later start's argument (empty when it had none), on this thread, after that start has
    // been let go.
    void argumentReceived(const QString& argument);

private:
    QString channel_;
    RemoteKeyServer server_;
};

} // namespace sorano
