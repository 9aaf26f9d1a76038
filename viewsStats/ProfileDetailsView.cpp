#include "viewsStats/ProfileDetailsView.h"

#include "renderers/StatText.h"
#include "services/SteamRequests.h"

namespace viewsStats {

using ui::Figure;
using renderers::colourFor;
using renderers::cut;
using renderers::readNumber;

namespace {

QList<ui::SummaryScreen::DetailEntry> detailEntries()
{
    return {
        {QStringLiteral("Lifetime Stats"), QStringLiteral("viewsStats.LifetimeStats")},
        {QStringLiteral("Last Match"), QStringLiteral("viewsStats.LastMatchView")},
        {QStringLiteral("Weapons"), QStringLiteral("viewsStats.WeaponStatsView")},
        {QStringLiteral("Maps"), QStringLiteral("viewsStats.MapStatsView")},
        {QStringLiteral("Achievements"), QStringLiteral("viewsStats.AchievementsView")},
    };
}

} // namespace

ProfileDetailsView::ProfileDetailsView(ui::AppContext &context, const QVariant &record)
    : ui::SummaryScreen(context, record, detailEntries())
{
    setTitle(QStringLiteral("CS:S Summary"));
}

QUrl ProfileDetailsView::requestUrl() const
{
    return services::cssStats(context().settings, steamID());
}

QUrl ProfileDetailsView::backupUrl() const
{
    return services::cssStatsBackup(context().settings, steamID());
}

QString ProfileDetailsView::cacheFileNameFor(const QString &steamId) const
{
    return steamId + QStringLiteral(".xml");
}

bool ProfileDetailsView::isInvalidGame(const platform::xml::Node &statsPage)
{
    const platform::xml::Node error = statsPage.child(u"error");
    return !error.isNull() && error.text() == QLatin1String("Invalid game specified.");
}

QList<Figure> ProfileDetailsView::summaryFigures(const platform::xml::Node &statsPage)
{
    const platform::xml::Node summary = statsPage.child(u"stats").child(u"summary");
    const auto text = [&summary](const char16_t *name) { return summary.childText(name); };
    // The site's figures are cut as sent, never rounded; a missing one reads as 0.
    return {
        {QStringLiteral("killsTxt"), QStringLiteral("Kills"), text(u"kills"), {}},
        {QStringLiteral("deathsTxt"), QStringLiteral("Deaths"), text(u"deaths"), {}},
        {QStringLiteral("kdratioTxt"), QStringLiteral("K/D Ratio"), cut(text(u"kdratio"), 5),
         colourFor(readNumber(text(u"kdratio")) >= 1)},
        {QStringLiteral("hoursTxt"), QStringLiteral("Time Played"), text(u"timeplayedfmt"), {}},
        {QStringLiteral("starsTxt"), QStringLiteral("MVP Stars"), text(u"stars"), {}},
        {QStringLiteral("roundsWonTxt"), QStringLiteral("Rounds Won"), text(u"wins"), {}},
        {QStringLiteral("roundsPlayedTxt"), QStringLiteral("Rounds Played"), text(u"rounds"), {}},
        {QStringLiteral("shotsFiredTxt"), QStringLiteral("Shots Fired"), text(u"shots"), {}},
        {QStringLiteral("shotsHitTxt"), QStringLiteral("Shots Hit"), text(u"shotshit"), {}},
        {QStringLiteral("winPercentageTxt"), QStringLiteral("Win Rate"), cut(text(u"winpct"), 4) + QLatin1Char('%'),
         colourFor(readNumber(text(u"winpct")) >= 50)},
        {QStringLiteral("hitPercentageTxt"), QStringLiteral("Accuracy"), cut(text(u"shotpct"), 4) + QLatin1Char('%'),
         colourFor(readNumber(text(u"shotpct")) >= 1)},
    };
}

} // namespace viewsStats
