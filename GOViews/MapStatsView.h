#pragma once

#include <QVariantList>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace GOViews {

// The rounds played and won and the win percentage of twenty maps, from the summary's stats
// reply (the data record), in rows of GOMapsRenderer in the map table's order.
class MapStatsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myMapsCollection READ myMapsCollection CONSTANT)

public:
    MapStatsView(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *myMapsCollection() { return &m_collection; }
    // The map entries: `label`, `name`, and `rounds` and `win` where the reply has them.
    const QVariantList &myMaps() const { return m_myMaps; }

protected:
    void init() override { view1_viewActivateHandler(); }

private:
    void view1_viewActivateHandler();

    QVariantList m_myMaps;
    ui::RowListModel m_collection;
};

} // namespace GOViews
