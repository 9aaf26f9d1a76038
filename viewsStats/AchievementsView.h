#pragma once

#include "platform/Xml.h"
#include "ui/AchievementsScreen.h"

namespace viewsStats {

// The CS:S achievements of the stats page (the data record), with the unlocked count and its
// bar. The page carries each achievement's description and both pictures.
class AchievementsView : public ui::AchievementsScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    AchievementsView(ui::AppContext &context, const QVariant &record);

    // `closed` read as a number: 1 is unlocked; a missing attribute is neither 0 nor 1.
    static bool closedEquals(const platform::xml::Node &achievement, int value);

    // The row class AchievementsViewInnerClass0; its record is the page's `achievement` element.
    static QString myIconFunction(const QVariant &row);
    static QString myLabelFunction(const QVariant &row);
    static QString myMessageFunction(const QVariant &row);

protected:
    void init() override;
};

} // namespace viewsStats
