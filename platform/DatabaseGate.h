#pragma once

#include <QObject>
#include <QString>

namespace platform {

class AsyncConnection;

// Holds back the opening of connections until start-up has made the tables, so that on a
// first start no screen reads or writes a table that does not exist yet. Once released, it stays
// so: later connections open at once.
class DatabaseGate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Start-up has made the tables (or tried to): every held connection opens.
    void release();

    // Opens `connection` on `path` now if the gate is released, else when it is (unless the
    // connection is gone by then).
    void openConnection(AsyncConnection &connection, const QString &path);

signals:
    void released();

private:
    bool m_released = false;
};

} // namespace platform
