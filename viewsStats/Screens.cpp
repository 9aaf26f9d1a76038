#include "viewsStats/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsStats/AchievementsView.h"
#include "viewsStats/AddProfileView.h"
#include "viewsStats/LastMatchView.h"
#include "viewsStats/LifetimeStats.h"
#include "viewsStats/MapStatsView.h"
#include "viewsStats/ProfileDetailsView.h"
#include "viewsStats/StatsView.h"
#include "viewsStats/WeaponStatsView.h"

namespace viewsStats {

namespace {

QUrl pageUrl(const char *file)
{
    return ui::ScreenRegistry::pageUrl(QStringLiteral("viewsStats"), QString::fromUtf8(file));
}

} // namespace

void registerScreens(ui::ScreenRegistry &registry)
{
    registry.add<StatsView>(QStringLiteral("viewsStats.StatsView"), pageUrl("StatsView.qml"));
    registry.add<AddProfileView>(QStringLiteral("viewsStats.AddProfileView"), pageUrl("AddProfileView.qml"));
    registry.add<ProfileDetailsView>(QStringLiteral("viewsStats.ProfileDetailsView"), pageUrl("ProfileDetailsView.qml"));
    registry.add<LifetimeStats>(QStringLiteral("viewsStats.LifetimeStats"), pageUrl("LifetimeStats.qml"));
    registry.add<LastMatchView>(QStringLiteral("viewsStats.LastMatchView"), pageUrl("LastMatchView.qml"));
    registry.add<WeaponStatsView>(QStringLiteral("viewsStats.WeaponStatsView"), pageUrl("WeaponStatsView.qml"));
    registry.add<MapStatsView>(QStringLiteral("viewsStats.MapStatsView"), pageUrl("MapStatsView.qml"));
    registry.add<AchievementsView>(QStringLiteral("viewsStats.AchievementsView"), pageUrl("AchievementsView.qml"));
}

} // namespace viewsStats
