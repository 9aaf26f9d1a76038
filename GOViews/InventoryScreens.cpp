/*
 * Registers the BackPack screen and its QML page under the name "GOViews.BackPack".
 */
#include "GOViews/Screens.h"

#include "GOViews/BackPack.h"
#include "ui/ScreenRegistry.h"

namespace GOViews {

void registerInventoryScreens(ui::ScreenRegistry &registry)
{
    registry.add<BackPack>(QStringLiteral("GOViews.BackPack"), pageUrl("BackPack.qml"));
}

} // namespace GOViews
