#include "viewsStats/WeaponStatsView.h"

#include "platform/Xml.h"
#include "renderers/WeaponRenderer.h"
#include "viewsStats/CssWeapons.h"

namespace viewsStats {

WeaponStatsView::WeaponStatsView(ui::AppContext &context, const QVariant &record)
    : ui::WeaponStatsScreen(context, record, renderers::WeaponRenderer::functions())
{
}

void WeaponStatsView::init()
{
    const platform::xml::Node statsPage = record().value<platform::xml::Node>();
    QVariantList rows;
    for (const CssWeaponEntry &weapon : cssWeaponEntries())
        rows.append(renderers::WeaponRenderer::row(weapon.label, weapon.name, statsPage));
    list()->setRecords(rows);
}

} // namespace viewsStats
