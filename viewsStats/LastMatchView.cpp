#include "viewsStats/LastMatchView.h"

#include "viewsStats/CssWeapons.h"
#include "viewsStats/PageFigures.h"

namespace viewsStats {

namespace {

constexpr PageFigure counts[] = {
    {"winnerTxt", "Winning Team", u"winner"},
    {"tWinsTxt", "Rounds Won as T", u"twins"},
    {"ctWinsTxt", "Rounds Won as CT", u"ctwins"},
    {"killsTxt", "Kills", u"kills"},
    {"deathsTxt", "Deaths", u"deaths"},
    {"kdratioTxt", "K/D Ratio", u"kdratio", 5},
    {"starsTxt", "MVP Stars", u"stars"},
    {"damageTxt", "Damage Dealt", u"damage"},
    {"moneySpentTxt", "Money Spent", u"moneyspent"},
    {"dominationsTxt", "Dominations", u"dominations"},
    {"revengesTxt", "Revenges", u"revenges"},
    {"favWeaponShotsTxt", "Weapon Shots", u"favwpnshots"},
    {"favWeaponHitsTxt", "Weapon Hits", u"favwpnhits"},
    {"favWeaponKillsTxt", "Weapon Kills", u"favwpnkills"},
    {"favWeaponAccTxt", "Weapon Accuracy", u"favwpnacc", 5, "%"},
};

// The favourite weapon as a weapon id of the list, or as the game's weapon number.
QString favouriteWeaponId(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!cssWeaponLabel(trimmed).isEmpty())
        return trimmed;
    bool isNumber = false;
    const int number = trimmed.toInt(&isNumber);
    return isNumber ? cssWeaponIdForNumber(number) : QString();
}

} // namespace

LastMatchView::LastMatchView(ui::AppContext &context, const QVariant &record)
    : ui::FigureScreen(context, record)
{
    setTitle(QStringLiteral("Last Match Stats"));
    const platform::xml::Node statsPage = record.value<platform::xml::Node>();
    const platform::xml::Node lastMatch = statsPage.child(u"stats").child(u"lastmatch");
    const QString weaponId = favouriteWeaponId(lastMatch.childText(u"favwpnid"));
    if (!weaponId.isEmpty())
        m_picture = QStringLiteral("qrc:/assets/cssweapons/%1.png").arg(weaponId);
    m_weaponName = lastMatch.childText(u"favwpnname");
    if (m_weaponName.isEmpty())
        m_weaponName = cssWeaponLabel(weaponId);
    setFigures(lastMatchFigures(statsPage));
}

QList<ui::Figure> LastMatchView::lastMatchFigures(const platform::xml::Node &statsPage)
{
    return pageFigures(statsPage.child(u"stats").child(u"lastmatch"), counts);
}

} // namespace viewsStats
