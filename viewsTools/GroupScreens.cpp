#include "viewsTools/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsTools/AddGroup.h"
#include "viewsTools/EventDetails.h"
#include "viewsTools/GroupDetails.h"
#include "viewsTools/GroupsList.h"
#include "viewsTools/GroupsView.h"

namespace viewsTools {

void registerGroupScreens(ui::ScreenRegistry &registry)
{
    registry.add<GroupsView>(QStringLiteral("viewsTools.GroupsView"), pageUrl("GroupsView.qml"));
    registry.add<AddGroup>(QStringLiteral("viewsTools.AddGroup"), pageUrl("AddGroup.qml"));
    registry.add<GroupsList>(QStringLiteral("viewsTools.GroupsList"), pageUrl("GroupsList.qml"));
    registry.add<GroupDetails>(QStringLiteral("viewsTools.GroupDetails"), pageUrl("GroupDetails.qml"));
    registry.add<EventDetails>(QStringLiteral("viewsTools.EventDetails"), pageUrl("EventDetails.qml"));
}

} // namespace viewsTools
