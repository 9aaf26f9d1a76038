#include "viewsStats/LifetimeStats.h"

#include "viewsStats/PageFigures.h"

namespace viewsStats {

namespace {

constexpr PageFigure counts[] = {
    {"headshotsTxt", "Headshots", u"headshots"},
    {"damageTxt", "Damage Dealt", u"damage"},
    {"moneyEarnedTxt", "Money Earned", u"moneyearned"},
    {"mvpsTxt", "MVP Stars", u"mvps"},
    {"bombsPlantedTxt", "Bombs Planted", u"bombsplanted"},
    {"bombsDefusedTxt", "Bombs Defused", u"bombsdefused"},
    {"hostagesTxt", "Hostages Rescued", u"hostagesrescued"},
    {"pistolRoundsTxt", "Pistol Rounds Won", u"pistolrounds"},
    {"dominationsTxt", "Dominations", u"dominations"},
    {"revengesTxt", "Revenges", u"revenges"},
    {"knifeKillsTxt", "Knife Kills", u"knifekills"},
    {"hegrenadeTxt", "HE Grenade Kills", u"hegrenadekills"},
    {"zoomedSniperTxt", "Zoomed Sniper Kills", u"zoomedsniperkills"},
    {"againstZoomedTxt", "Zoomed Foes Killed", u"killsagainstzoomedsnipers"},
    {"blindedTxt", "Enemies Blinded", u"enemyblinded"},
    {"weaponsDonatedTxt", "Weapons Donated", u"weaponsdonated"},
    {"windowsTxt", "Windows Broken", u"windowsbroken"},
    {"nightVisionTxt", "Night Vision Damage", u"nvgdamage"},
};

} // namespace

LifetimeStats::LifetimeStats(ui::AppContext &context, const QVariant &record)
    : ui::FigureScreen(context, record)
{
    setTitle(QStringLiteral(" Lifetime Stats"));
    // The labels are bound to the document alone, so they are set once, when the screen is built.
    setFigures(lifetimeFigures(record.value<platform::xml::Node>()));
}

QList<ui::Figure> LifetimeStats::lifetimeFigures(const platform::xml::Node &statsPage)
{
    return pageFigures(statsPage.child(u"stats").child(u"lifetime"), counts);
}

} // namespace viewsStats
