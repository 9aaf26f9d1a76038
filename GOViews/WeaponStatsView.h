#pragma once

#include "ui/WeaponStatsScreen.h"

namespace GOViews {

// Every CS:GO weapon's shots, kills, hits and accuracy from the summary's stats reply (the
// data record), in rows of GOWeaponRenderer grouped by kind.
class WeaponStatsView : public ui::WeaponStatsScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    WeaponStatsView(ui::AppContext &context, const QVariant &record);

protected:
    void init() override;
};

} // namespace GOViews
