#include "viewsTools/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsTools/AboutView.h"
#include "viewsTools/MenuView.h"

namespace viewsTools {

void registerScreens(ui::ScreenRegistry &registry)
{
    registry.add<MenuView>(QStringLiteral("viewsTools.MenuView"), pageUrl("MenuView.qml"));
    registry.add<AboutView>(QStringLiteral("viewsTools.AboutView"), pageUrl("AboutView.qml"));
    registerItemScreens(registry);
    registerGroupScreens(registry);
}

QUrl pageUrl(const char *file)
{
    return ui::ScreenRegistry::pageUrl(QStringLiteral("viewsTools"), QString::fromUtf8(file));
}

} // namespace viewsTools
