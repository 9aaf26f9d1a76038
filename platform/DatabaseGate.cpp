#include "platform/DatabaseGate.h"

#include "platform/AsyncConnection.h"

namespace platform {

void DatabaseGate::release()
{
    if (m_released)
        return;
    m_released = true;
    emit released();
}

void DatabaseGate::openConnection(AsyncConnection &connection, const QString &path)
{
    if (m_released) {
        connection.openAsync(path);
        return;
    }
    // The connection is the context: a screen gone before the release takes its wait along.
    connect(this, &DatabaseGate::released, &connection, [&connection, path] { connection.openAsync(path); },
            Qt::SingleShotConnection);
}

} // namespace platform
