/*
 * Builds a weapon's list row from a stats reply. The weapon id is both the suffix of the three
 * stat names looked up and the `name` from which the icon path is made, so one id has to suit
 * both. Each figure is a whole number before the texts and the accuracy are derived from it.
 */
#include "renderers/GOWeaponRenderer.h"

#include "renderers/StatText.h"

namespace renderers {

GOWeaponRenderer::Figures GOWeaponRenderer::figures(const QString &weaponId, const platform::xml::Node &stats)
{
    // A stat that is missing or not numeric counts as 0 here, so the texts below never show "NaN"
    // for it.
    const double shots = readWholeNumber(statValue(stats, QStringLiteral("total_shots_") + weaponId));
    const double kills = readWholeNumber(statValue(stats, QStringLiteral("total_kills_") + weaponId));
    const double hits = readWholeNumber(statValue(stats, QStringLiteral("total_hits_") + weaponId));

    Figures result;
    result.totalShotsTxt = numberText(shots);
    result.totalKillsTxt = numberText(kills);
    result.totalHitsTxt = numberText(hits);
    // Zero shots would divide by zero. Otherwise the quotient is cut to five characters: 1 hit in
    // 3 shots gives "33.33%", 1 in 8 gives "12.5%".
    result.accuracyTxt = shots == 0 ? QStringLiteral("0%")
                                    : cut(numberText(hits * 100 / shots), 5) + QLatin1Char('%');
    return result;
}

QVariantMap GOWeaponRenderer::row(const QString &label, const QString &weaponId, const platform::xml::Node &stats)
{
    const Figures f = figures(weaponId, stats);
    return {
        {QStringLiteral("label"), label},
        {QStringLiteral("name"), weaponId},
        {QStringLiteral("totalShotsTxt"), f.totalShotsTxt},
        {QStringLiteral("totalKillsTxt"), f.totalKillsTxt},
        {QStringLiteral("totalHitsTxt"), f.totalHitsTxt},
        {QStringLiteral("accuracyTxt"), f.accuracyTxt},
    };
}

QString GOWeaponRenderer::myIconFunction(const QVariant &record)
{
    return QStringLiteral("qrc:/assets/goweapons/%1.png").arg(record.toMap().value(QStringLiteral("name")).toString());
}

QString GOWeaponRenderer::myLabelFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("label")).toString();
}

ui::RowFunctions GOWeaponRenderer::functions()
{
    return {&GOWeaponRenderer::myIconFunction, &GOWeaponRenderer::myLabelFunction, {}};
}

} // namespace renderers
