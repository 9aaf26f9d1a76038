#include "GOViews/Screens.h"

#include "ui/ScreenRegistry.h"

namespace GOViews {

void registerScreens(ui::ScreenRegistry &registry)
{
    registerStatsScreens(registry);
    registerInventoryScreens(registry);
}

QUrl pageUrl(const char *file)
{
    return ui::ScreenRegistry::pageUrl(QStringLiteral("GOViews"), QString::fromUtf8(file));
}

} // namespace GOViews
