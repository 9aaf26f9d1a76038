#include "viewsStats/AchievementsView.h"

#include "renderers/StatText.h"
#include "services/Replies.h"

namespace viewsStats {

namespace {

platform::xml::Node achievementOf(const QVariant &row)
{
    return row.value<platform::xml::Node>();
}

} // namespace

AchievementsView::AchievementsView(ui::AppContext &context, const QVariant &record)
    : ui::AchievementsScreen(context, record,
                             ui::RowFunctions{&AchievementsView::myIconFunction, &AchievementsView::myLabelFunction,
                                              &AchievementsView::myMessageFunction})
{
}

bool AchievementsView::closedEquals(const platform::xml::Node &achievement, int value)
{
    return achievement.hasAttribute(u"closed") && renderers::readNumber(achievement.attribute(u"closed")) == value;
}

QString AchievementsView::myIconFunction(const QVariant &row)
{
    const platform::xml::Node achievement = achievementOf(row);
    return services::pictureAddress(achievement.childText(closedEquals(achievement, 0) ? u"iconOpen" : u"iconClosed"));
}

QString AchievementsView::myLabelFunction(const QVariant &row)
{
    return achievementOf(row).childText(u"name");
}

QString AchievementsView::myMessageFunction(const QVariant &row)
{
    return achievementOf(row).childText(u"description");
}

void AchievementsView::init()
{
    const QList<platform::xml::Node> achievements =
        record().value<platform::xml::Node>().child(u"achievements").children(u"achievement");
    QVariantList rows;
    int unlocked = 0;
    for (const platform::xml::Node &achievement : achievements) {
        unlocked += closedEquals(achievement, 1) ? 1 : 0;
        rows.append(QVariant::fromValue(achievement));
    }
    setAchievements(rows, unlocked, int(achievements.size()));
}

} // namespace viewsStats
