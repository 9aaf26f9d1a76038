#include "GOViews/Screens.h"

#include "GOViews/AchievementsView.h"
#include "GOViews/LastMatchView.h"
#include "GOViews/LifetimeStats.h"
#include "GOViews/MapStatsView.h"
#include "GOViews/ProfileDetailsView.h"
#include "GOViews/WeaponStatsView.h"
#include "ui/ScreenRegistry.h"

namespace GOViews {

void registerStatsScreens(ui::ScreenRegistry &registry)
{
    registry.add<ProfileDetailsView>(QStringLiteral("GOViews.ProfileDetailsView"), pageUrl("ProfileDetailsView.qml"));
    registry.add<LifetimeStats>(QStringLiteral("GOViews.LifetimeStats"), pageUrl("LifetimeStats.qml"));
    registry.add<LastMatchView>(QStringLiteral("GOViews.LastMatchView"), pageUrl("LastMatchView.qml"));
    registry.add<WeaponStatsView>(QStringLiteral("GOViews.WeaponStatsView"), pageUrl("WeaponStatsView.qml"));
    registry.add<MapStatsView>(QStringLiteral("GOViews.MapStatsView"), pageUrl("MapStatsView.qml"));
    registry.add<AchievementsView>(QStringLiteral("GOViews.AchievementsView"), pageUrl("AchievementsView.qml"));
}

} // namespace GOViews
