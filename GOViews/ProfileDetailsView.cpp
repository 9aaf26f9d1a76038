#include "GOViews/ProfileDetailsView.h"

#include <algorithm>
#include <cmath>

#include "renderers/StatText.h"
#include "services/SteamRequests.h"

namespace GOViews {

using renderers::colourFor;
using renderers::cut;
using renderers::numberText;
using renderers::readNumber;
using renderers::statValue;

namespace {

QList<ui::SummaryScreen::DetailEntry> detailEntries()
{
    return {
        {QStringLiteral("Lifetime Stats"), QStringLiteral("GOViews.LifetimeStats")},
        {QStringLiteral("Last Match"), QStringLiteral("GOViews.LastMatchView")},
        {QStringLiteral("Weapons"), QStringLiteral("GOViews.WeaponStatsView")},
        {QStringLiteral("Maps"), QStringLiteral("GOViews.MapStatsView")},
        {QStringLiteral("Achievements"), QStringLiteral("GOViews.AchievementsView")},
        {QStringLiteral("Inventory"), QStringLiteral("GOViews.BackPack")},
    };
}

// ECMAScript's ToUint32: the fraction dropped, NaN and the infinities 0, modulo 2^32.
quint32 toUint32(double n)
{
    if (!std::isfinite(n))
        return 0;
    const double whole = std::trunc(n);
    double modulo = std::fmod(whole, 4294967296.0);
    if (modulo < 0)
        modulo += 4294967296.0;
    return quint32(modulo);
}

} // namespace

ProfileDetailsView::ProfileDetailsView(ui::AppContext &context, const QVariant &record)
    : ui::SummaryScreen(context, record, detailEntries())
{
    setTitle(QStringLiteral("CS:GO Summary"));
}

QUrl ProfileDetailsView::requestUrl() const
{
    return services::playerStats(context().settings, steamID());
}

QUrl ProfileDetailsView::backupUrl() const
{
    // The very address of the parsed request.
    return requestUrl();
}

QString ProfileDetailsView::cacheFileNameFor(const QString &steamId) const
{
    return QStringLiteral("go_") + steamId + QStringLiteral(".xml");
}

bool ProfileDetailsView::isEmptyReply(const platform::xml::Node &root)
{
    return root.isNull() || (root.elements().isEmpty() && root.text().trimmed().isEmpty());
}

bool ProfileDetailsView::isPlaceholderKey(const QString &key)
{
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c == u'0'; });
}

bool ProfileDetailsView::refuses(const platform::xml::Node &root) const
{
    return isEmptyReply(root) || root.name() == QLatin1String("playerstats");
}

ui::SummaryScreen::Trouble ProfileDetailsView::troubleOfFault(int status) const
{
    if (status == 0)
        return Trouble::Unreachable;
    if (isPlaceholderKey(context().settings.steamApiKey))
        return Trouble::NoKey;
    if (status == 401 || status == 403)
        return Trouble::KeyRefused;
    if (status == 500)
        return Trouble::Private;
    return Trouble::Unavailable;
}

QList<ui::Figure> ProfileDetailsView::summaryFigures(const platform::xml::Node &root)
{
    const auto stat = [&root](const char *name) { return statValue(root, QString::fromLatin1(name)); };

    const QString kills = stat("total_kills");
    const QString deaths = stat("total_deaths");
    const QString kdratio = cut(numberText(readNumber(kills) / readNumber(deaths)), 5);
    const QString roundsWon = stat("total_wins");
    const QString roundsPlayed = stat("total_rounds_played");
    const QString shotsFired = stat("total_shots_fired");
    const QString shotsHit = stat("total_shots_hit");
    const double winShare = readNumber(roundsWon) * 100 / readNumber(roundsPlayed);
    const double hitShare = readNumber(shotsHit) * 100 / readNumber(shotsFired);

    // A comparison with NaN fails, so an undefined figure is red.
    return {
        {QStringLiteral("killsTxt"), QStringLiteral("Kills"), kills, {}},
        {QStringLiteral("deathsTxt"), QStringLiteral("Deaths"), deaths, {}},
        {QStringLiteral("kdratioTxt"), QStringLiteral("K/D Ratio"), kdratio, colourFor(readNumber(kdratio) >= 1)},
        {QStringLiteral("hoursTxt"), QStringLiteral("Time Played"),
         convertToHHMMSS(readNumber(stat("total_time_played"))), {}},
        {QStringLiteral("starsTxt"), QStringLiteral("MVP Stars"), stat("total_mvps"), {}},
        {QStringLiteral("roundsWonTxt"), QStringLiteral("Rounds Won"), roundsWon, {}},
        {QStringLiteral("roundsPlayedTxt"), QStringLiteral("Rounds Played"), roundsPlayed, {}},
        {QStringLiteral("shotsFiredTxt"), QStringLiteral("Shots Fired"), shotsFired, {}},
        {QStringLiteral("shotsHitTxt"), QStringLiteral("Shots Hit"), shotsHit, {}},
        {QStringLiteral("winPercentageTxt"), QStringLiteral("Win Rate"),
         cut(numberText(winShare), 4) + QLatin1Char('%'), colourFor(winShare >= 50)},
        {QStringLiteral("hitPercentageTxt"), QStringLiteral("Accuracy"),
         cut(numberText(hitShare), 4) + QLatin1Char('%'), colourFor(hitShare >= 1)},
    };
}

QString ProfileDetailsView::convertToHHMMSS(double t)
{
    const double s = std::fmod(t, 60);
    const double m = std::floor(std::fmod(t, 3600) / 60);
    const double h = std::floor(t / 3600);
    const QString hours = h == 0 ? QString() : doubleDigitFormat(h) + QStringLiteral("h ");
    return hours + doubleDigitFormat(m) + QStringLiteral("m ") + doubleDigitFormat(s) + QStringLiteral("s ");
}

QString ProfileDetailsView::doubleDigitFormat(double n)
{
    const quint32 whole = toUint32(n);
    return whole < 10 ? QLatin1Char('0') + QString::number(whole) : QString::number(whole);
}

} // namespace GOViews
