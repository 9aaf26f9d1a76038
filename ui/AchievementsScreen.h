#pragma once

#include <QVariantList>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace ui {

// What the achievements screens of both games share: the player's achievements as rows, and
// how many of the game's achievements are unlocked, as a count text and a bar.
class AchievementsScreen : public Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)
    Q_PROPERTY(QString totalTxt READ totalTxt NOTIFY countChanged)
    // The share of the bar's track that myBar fills, in whole per cent.
    Q_PROPERTY(int myBarPercent READ myBarPercent NOTIFY countChanged)

public:
    // rows: the game's row class (icon, label and message of one achievement row).
    AchievementsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows);

    RowListModel *myList() { return &m_list; }
    QString totalTxt() const { return m_totalTxt; }
    int myBarPercent() const { return m_barPercent; }

    // unlocked × 100 / total taken to the nearest whole number, halves upwards; 0 without a total.
    static int barPercent(int unlocked, int total);
    static QString totalText(int unlocked, int total);

signals:
    void countChanged();

protected:
    // Shows the count of `unlocked` out of the game's `total`, then the rows.
    void setAchievements(const QVariantList &rows, int unlocked, int total);

private:
    RowListModel m_list;
    QString m_totalTxt;
    int m_barPercent = 0;
};

} // namespace ui
