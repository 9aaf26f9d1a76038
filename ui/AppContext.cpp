#include "ui/AppContext.h"

#include "platform/AppStorage.h"
#include "platform/AsyncConnection.h"
#include "platform/DatabaseGate.h"

namespace ui {

QString AppContext::databasePath() const
{
    return storage.absolutePath(QStringLiteral("css.db"));
}

void AppContext::openDatabase(platform::AsyncConnection &connection) const
{
    if (tablesMade)
        tablesMade->openConnection(connection, databasePath());
    else
        connection.openAsync(databasePath());
}

} // namespace ui
