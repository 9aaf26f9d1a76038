#pragma once

#include <QVariantList>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace viewsStats {

// The eighteen CS:S maps with the site's rounds, wins and win percentage from the stats page
// (the data record), in rows of MapsRenderer.
class MapStatsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myMapsCollection READ myMapsCollection CONSTANT)

public:
    MapStatsView(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *myMapsCollection() { return &m_collection; }
    const QVariantList &myMaps() const { return m_myMaps; }

protected:
    void init() override;

private:
    QVariantList m_myMaps;
    ui::RowListModel m_collection;
};

} // namespace viewsStats
