#include "viewsTools/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsTools/ItemDetailsView.h"
#include "viewsTools/ItemSchemaView.h"

namespace viewsTools {

void registerItemScreens(ui::ScreenRegistry &registry)
{
    registry.add<ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"), pageUrl("ItemSchemaView.qml"));
    registry.add<ItemDetailsView>(QStringLiteral("viewsTools.ItemDetailsView"), pageUrl("ItemDetailsView.qml"));
}

} // namespace viewsTools
