#include "ui/WeaponStatsScreen.h"

namespace ui {

WeaponStatsScreen::WeaponStatsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows)
    : Screen(context, record), m_list(rows)
{
    setTitle(QStringLiteral("Weapon Stats"));
}

} // namespace ui
