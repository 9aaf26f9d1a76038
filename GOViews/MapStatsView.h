#pragma once

#include "ui/MapStatsScreen.h"

namespace GOViews {

// The rounds played and won and the win percentage of twenty maps, from the summary's stats
// reply (the data record), in rows of GOMapsRenderer in the map table's order. A map's entry
// has `rounds` and `win` where the reply has them.
class MapStatsView : public ui::MapStatsScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    MapStatsView(ui::AppContext &context, const QVariant &record);

protected:
    void init() override { view1_viewActivateHandler(); }

private:
    void view1_viewActivateHandler();
};

} // namespace GOViews
