#include "app/AllScreens.h"

#include <QtQml/qqmlextensionplugin.h>

#include "GOViews/Screens.h"
#include "ui/ScreenRegistry.h"
#include "viewsMedia/Screens.h"
#include "viewsNews/Screens.h"
#include "viewsStats/Screens.h"
#include "viewsTools/Screens.h"

Q_IMPORT_QML_PLUGIN(Vorandel_platformPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_storePlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_servicesPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_uiPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_assetsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_componentsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_renderersPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_viewsToolsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_viewsStatsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_GOViewsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_viewsNewsPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_viewsMediaPlugin)
Q_IMPORT_QML_PLUGIN(Vorandel_appPlugin)

namespace app {

void registerAllScreens(ui::ScreenRegistry &registry)
{
    viewsTools::registerScreens(registry);
    viewsStats::registerScreens(registry);
    GOViews::registerScreens(registry);
    viewsNews::registerScreens(registry);
    viewsMedia::registerScreens(registry);
}

void importQmlModules()
{
    // Referenced from the executables so this file, and with it the plugin imports above,
    // is always linked in.
}

} // namespace app
