#include "ui/AppContext.h"

#include "platform/AppStorage.h"

namespace ui {

QString AppContext::databasePath() const
{
    return storage.absolutePath(QStringLiteral("css.db"));
}

} // namespace ui
