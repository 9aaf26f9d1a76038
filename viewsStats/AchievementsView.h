#pragma once

#include "platform/Xml.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace viewsStats {

// The CS:S achievements of the stats page (the data record), with the unlocked count and its
// bar. The page carries each achievement's description and both pictures.
class AchievementsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)
    Q_PROPERTY(QString totalTxt READ totalTxt NOTIFY countChanged)
    Q_PROPERTY(int myBarPercent READ myBarPercent NOTIFY countChanged)

public:
    AchievementsView(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *myList() { return &m_list; }
    QString totalTxt() const { return m_totalTxt; }
    int myBarPercent() const { return m_barPercent; }

    // `closed` read as a number: 1 is unlocked; a missing attribute is neither 0 nor 1.
    static bool closedEquals(const platform::xml::Node &achievement, int value);

    // The row class AchievementsViewInnerClass0; its record is the page's `achievement` element.
    static QString myIconFunction(const QVariant &row);
    static QString myLabelFunction(const QVariant &row);
    static QString myMessageFunction(const QVariant &row);

signals:
    void countChanged();

protected:
    void init() override;

private:
    ui::RowListModel m_list;
    QString m_totalTxt;
    int m_barPercent = 0;
};

} // namespace viewsStats
