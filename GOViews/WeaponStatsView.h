#pragma once

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace GOViews {

// Every CS:GO weapon's shots, kills, hits and accuracy from the summary's stats reply (the
// data record), in rows of GOWeaponRenderer grouped by kind.
class WeaponStatsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)

public:
    WeaponStatsView(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *list() { return &m_list; }

protected:
    void init() override;

private:
    ui::RowListModel m_list;
};

} // namespace GOViews
