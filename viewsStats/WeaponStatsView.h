#pragma once

#include "ui/WeaponStatsScreen.h"

namespace viewsStats {

// The CS:S weapons with the site's figures from the stats page (the data record), in rows of
// WeaponRenderer.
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

} // namespace viewsStats
