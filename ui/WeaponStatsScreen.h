#pragma once

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace ui {

// What the weapon screens of both games share: the weapons' figures from the summary's reply
// (the data record), one row a weapon.
class WeaponStatsScreen : public Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)

public:
    // rows: the game's weapon row class.
    WeaponStatsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows);

    RowListModel *list() { return &m_list; }

private:
    RowListModel m_list;
};

} // namespace ui
