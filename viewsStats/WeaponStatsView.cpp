#include "viewsStats/WeaponStatsView.h"

#include "platform/Xml.h"
#include "renderers/WeaponRenderer.h"
#include "viewsStats/CssWeapons.h"

namespace viewsStats {

WeaponStatsView::WeaponStatsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_list(renderers::WeaponRenderer::functions())
{
    setTitle(QStringLiteral("Weapon Stats"));
}

void WeaponStatsView::init()
{
    const platform::xml::Node statsPage = record().value<platform::xml::Node>();
    QVariantList rows;
    for (const CssWeaponEntry &weapon : cssWeaponEntries())
        rows.append(renderers::WeaponRenderer::row(weapon.label, weapon.name, statsPage));
    m_list.setRecords(rows);
}

} // namespace viewsStats
