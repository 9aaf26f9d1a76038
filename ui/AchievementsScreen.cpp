#include "ui/AchievementsScreen.h"

#include <cmath>

namespace ui {

AchievementsScreen::AchievementsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows)
    : Screen(context, record), m_list(rows)
{
    setTitle(QStringLiteral("Achievements"));
}

int AchievementsScreen::barPercent(int unlocked, int total)
{
    if (total <= 0)
        return 0;
    return int(std::floor(unlocked * 100.0 / total + 0.5));
}

QString AchievementsScreen::totalText(int unlocked, int total)
{
    return QString::number(unlocked) + QStringLiteral(" of ") + QString::number(total)
           + QStringLiteral(" Achievements Unlocked");
}

void AchievementsScreen::setAchievements(const QVariantList &rows, int unlocked, int total)
{
    m_barPercent = barPercent(unlocked, total);
    m_totalTxt = totalText(unlocked, total);
    emit countChanged();
    m_list.setRecords(rows);
}

} // namespace ui
