#include "renderers/WeaponRenderer.h"

#include "renderers/StatText.h"

namespace renderers {

WeaponRenderer::Figures WeaponRenderer::figures(const QString &weaponId, const platform::xml::Node &statsPage)
{
    const platform::xml::Node weapons = statsPage.child(u"stats").child(u"weapons");
    const auto figure = [&](const char *suffix) {
        return weapons.childText(weaponId + QLatin1String(suffix));
    };
    Figures result;
    result.shotsTxt = figure("_shots");
    result.killsTxt = figure("_kills");
    result.hitsTxt = figure("_hits");
    result.accTxt = cut(figure("_acc"), 5) + QLatin1Char('%');
    return result;
}

QVariantMap WeaponRenderer::row(const QString &label, const QString &weaponId, const platform::xml::Node &statsPage)
{
    const Figures f = figures(weaponId, statsPage);
    return {
        {QStringLiteral("label"), label},
        {QStringLiteral("name"), weaponId},
        {QStringLiteral("shotsTxt"), f.shotsTxt},
        {QStringLiteral("killsTxt"), f.killsTxt},
        {QStringLiteral("hitsTxt"), f.hitsTxt},
        {QStringLiteral("accTxt"), f.accTxt},
    };
}

QString WeaponRenderer::myIconFunction(const QVariant &record)
{
    return QStringLiteral("qrc:/assets/cssweapons/%1.png").arg(record.toMap().value(QStringLiteral("name")).toString());
}

QString WeaponRenderer::myLabelFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("label")).toString();
}

ui::RowFunctions WeaponRenderer::functions()
{
    return {&WeaponRenderer::myIconFunction, &WeaponRenderer::myLabelFunction, {}};
}

} // namespace renderers
