/*
 * Turns the stats reply in the data record into the last match figures and the favourite weapon's
 * name and picture. init() looks the weapon up by its definition index, then passes the reply to
 * lastMatchFigures(), which works out three figures and appends the plain counts from the table.
 * The static method depends on nothing but the reply, so it can be called without a screen.
 */
#include "GOViews/LastMatchView.h"

#include <cmath>

#include "GOViews/StatCounts.h"
#include "GOViews/Weapons.h"
#include "renderers/StatText.h"

namespace GOViews {

using renderers::cut;
using renderers::numberText;
using renderers::readWholeNumber;
using renderers::statValue;

namespace {

// Each row holds the figure's id, its label and the name of the stat it is read from. The rows'
// order is the order handed to countFigures().
constexpr StatCount counts[] = {
    {"killsTxt", "Kills", "last_match_kills"},
    {"deathsTxt", "Deaths", "last_match_deaths"},
    {"mvpsTxt", "MVP Stars", "last_match_mvps"},
    {"tWinsTxt", "Rounds Won as T", "last_match_t_wins"},
    {"ctWinsTxt", "Rounds Won as CT", "last_match_ct_wins"},
    {"roundsTxt", "Rounds Played", "last_match_rounds"},
    {"damageTxt", "Damage Dealt", "last_match_damage"},
    {"moneySpentTxt", "Money Spent", "last_match_money_spent"},
    {"contributionTxt", "Contribution Score", "last_match_contribution_score"},
    {"dominationsTxt", "Dominations", "last_match_dominations"},
    {"revengesTxt", "Revenges", "last_match_revenges"},
    {"favWeaponKillsTxt", "Weapon Kills", "last_match_favweapon_kills"},
};

} // namespace

LastMatchView::LastMatchView(ui::AppContext &context, const QVariant &record)
    : ui::FigureScreen(context, record)
{
    setTitle(QStringLiteral("Last Match Stats"));
}

QList<ui::Figure> LastMatchView::lastMatchFigures(const platform::xml::Node &reply)
{
    const auto whole = [&reply](const char *name) { return readWholeNumber(statValue(reply, QString::fromLatin1(name))); };

    const double shots = whole("last_match_favweapon_shots");
    const double hits = whole("last_match_favweapon_hits");
    // No shots would mean dividing by zero, so that case has its own text. Otherwise 7 hits in 30
    // shots give 700 / 30 = 23.33..., shortened before the percent sign is added.
    const QString accuracy = shots == 0 ? QStringLiteral("Accuracy: 0%")
                                        : QStringLiteral("Accuracy: ") + cut(numberText(hits * 100 / shots), 5) + QLatin1Char('%');
    const double kills = whole("last_match_kills");
    const double deaths = whole("last_match_deaths");
    const double money = whole("last_match_money_spent");
    const QString kdratio = cut(numberText(kills / deaths), 4);
    // Whole dollars, with the fraction dropped and not rounded: 16000 spent on 7 kills is
    // 2285.71..., so 2285. Zero kills skip the division.
    const QString costkill = kills == 0 ? QStringLiteral("$0.00")
                                        : QLatin1Char('$') + numberText(std::trunc(money / kills));

    QList<ui::Figure> result{
        {QStringLiteral("accuracyTxt"), QStringLiteral("Favourite Weapon"), accuracy, {}},
        {QStringLiteral("kdratioTxt"), QStringLiteral("K/D Ratio"), kdratio, {}},
        {QStringLiteral("costkillTxt"), QStringLiteral("Cost per Kill"), costkill, {}},
    };
    result.append(countFigures(reply, counts));
    return result;
}

void LastMatchView::init()
{
    const platform::xml::Node reply = record().value<platform::xml::Node>();
    const double defindex = renderers::readWholeNumber(statValue(reply, QStringLiteral("last_match_favweapon_id")));
    // The range check keeps the conversion to int defined. NaN fails the comparison too, so an
    // unreadable id gives the empty weapon.
    const FavouriteWeapon weapon = std::abs(defindex) < 1e9 ? weaponForDefinitionIndex(int(defindex)) : FavouriteWeapon{};
    // Without a picture id the path stays empty, so that no address ending in "/.png" is formed.
    m_picture = weapon.pictureId.isEmpty() ? QString()
                                           : QStringLiteral("qrc:/assets/goweapons/%1.png").arg(weapon.pictureId);
    m_weaponName = weapon.label;
    // Comes last because the weapon properties notify through figuresChanged and must already hold
    // their new values.
    setFigures(lastMatchFigures(reply));
}

} // namespace GOViews
