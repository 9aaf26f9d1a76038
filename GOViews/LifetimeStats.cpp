#include "GOViews/LifetimeStats.h"

#include "renderers/StatText.h"

namespace GOViews {

namespace {

struct Count
{
    const char *name;
    const char *caption;
    const char *stat;
};

// Every count shows the stat's value as the reply has it, or "0" when the reply lacks it.
constexpr Count counts[] = {
    {"weaponsDonatedTxt", "Weapons Donated", "total_weapons_donated"},
    {"molotovTxt", "Molotov Kills", "total_kills_molotov"},
    {"knifefightTxt", "Knife Fight Kills", "total_kills_knife_fight"},
    {"hegrenadeTxt", "HE Grenade Kills", "total_kills_hegrenade"},
    {"headshotsTxt", "Headshots", "total_kills_headshot"},
    {"damageTxt", "Damage Dealt", "total_damage_done"},
    {"moneyEarnedTxt", "Money Earned", "total_money_earned"},
    {"mvpsTxt", "MVP Stars", "total_mvps"},
    {"bombsPlantedTxt", "Bombs Planted", "total_planted_bombs"},
    {"bombsDefusedTxt", "Bombs Defused", "total_defused_bombs"},
    {"hostagesTxt", "Hostages Rescued", "total_rescued_hostages"},
    {"pistolRoundsTxt", "Pistol Rounds Won", "total_wins_pistolround"},
    {"matchesWonTxt", "Matches Won", "total_matches_won"},
    {"dominationsTxt", "Dominations", "total_dominations"},
    {"revengesTxt", "Revenges", "total_revenges"},
    {"knifeKillsTxt", "Knife Kills", "total_kills_knife"},
    {"zoomedSniperTxt", "Zoomed Sniper Kills", "total_kills_against_zoomed_sniper"},
    {"blindedKillsTxt", "Blinded Enemy Kills", "total_kills_enemy_blinded"},
};

} // namespace

LifetimeStats::LifetimeStats(ui::AppContext &context, const QVariant &record)
    : FigureScreen(context, record)
{
    setTitle(QStringLiteral(" Lifetime Stats"));
}

QList<Figure> LifetimeStats::lifetimeFigures(const platform::xml::Node &reply)
{
    QList<Figure> result;
    for (const Count &count : counts) {
        result.append({QString::fromLatin1(count.name), QString::fromLatin1(count.caption),
                       renderers::statValueOrZero(reply, QString::fromLatin1(count.stat)), {}});
    }
    return result;
}

void LifetimeStats::init()
{
    setFigures(lifetimeFigures(record().value<platform::xml::Node>()));
}

} // namespace GOViews
