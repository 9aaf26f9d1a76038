/*
 * Lists the player's lifetime counts as figures, straight from the stats reply in the data record.
 * init() unpacks the reply and hands it to lifetimeFigures(), which applies the table below
 * through countFigures(); nothing is calculated here.
 */
#include "GOViews/LifetimeStats.h"

#include "GOViews/StatCounts.h"

namespace GOViews {

namespace {

// Figure id, label and stat name, in the order handed to countFigures(). A new count needs only a
// new row, but its stat name must match the reply's spelling exactly.
constexpr StatCount counts[] = {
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
    : ui::FigureScreen(context, record)
{
    setTitle(QStringLiteral(" Lifetime Stats"));
}

QList<ui::Figure> LifetimeStats::lifetimeFigures(const platform::xml::Node &reply)
{
    return countFigures(reply, counts);
}

void LifetimeStats::init()
{
    // A record that holds no xml node gives a default-constructed Node here, so lifetimeFigures()
    // has to cope with one.
    setFigures(lifetimeFigures(record().value<platform::xml::Node>()));
}

} // namespace GOViews
