#pragma once

#include "ui/MapStatsScreen.h"

namespace viewsStats {

// The eighteen CS:S maps with the site's rounds, wins and win percentage from the stats page
// (the data record), in rows of MapsRenderer.
class MapStatsView : public ui::MapStatsScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    MapStatsView(ui::AppContext &context, const QVariant &record);

protected:
    void init() override;
};

} // namespace viewsStats
