#include "viewsStats/LastMatchView.h"

#include "renderers/StatText.h"
#include "viewsStats/CssWeapons.h"

namespace viewsStats {

namespace {

struct Count
{
    const char *name;
    const char *caption;
    const char16_t *element;
    int cutTo = 0;               // the site's long fractions are cut, as on the summary
    const char *suffix = "";
};

constexpr Count counts[] = {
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
    : GOViews::FigureScreen(context, record)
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

QList<GOViews::Figure> LastMatchView::lastMatchFigures(const platform::xml::Node &statsPage)
{
    const platform::xml::Node lastMatch = statsPage.child(u"stats").child(u"lastmatch");
    QList<GOViews::Figure> result;
    for (const Count &count : counts) {
        QString text = lastMatch.childText(count.element);
        if (count.cutTo > 0)
            text = renderers::cut(text, count.cutTo) + QLatin1String(count.suffix);
        result.append({QString::fromLatin1(count.name), QString::fromLatin1(count.caption), text, {}});
    }
    return result;
}

} // namespace viewsStats
