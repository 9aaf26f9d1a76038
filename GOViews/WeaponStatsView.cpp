#include "GOViews/WeaponStatsView.h"

#include "GOViews/Weapons.h"
#include "platform/Xml.h"
#include "renderers/GOWeaponRenderer.h"

namespace GOViews {

namespace {

// The row's message is the weapon's kind, which the page shows as section headers.
ui::RowFunctions rowFunctions()
{
    ui::RowFunctions functions = renderers::GOWeaponRenderer::functions();
    functions.message = [](const QVariant &record) { return record.toMap().value(QStringLiteral("kind")).toString(); };
    return functions;
}

} // namespace

WeaponStatsView::WeaponStatsView(ui::AppContext &context, const QVariant &record)
    : ui::WeaponStatsScreen(context, record, rowFunctions())
{
}

void WeaponStatsView::init()
{
    const platform::xml::Node reply = record().value<platform::xml::Node>();
    QVariantList rows;
    for (const WeaponEntry &weapon : weaponEntries()) {
        QVariantMap row = renderers::GOWeaponRenderer::row(weapon.label, weapon.name, reply);
        row.insert(QStringLiteral("kind"), weapon.kind);
        rows.append(row);
    }
    list()->setRecords(rows);
}

} // namespace GOViews
