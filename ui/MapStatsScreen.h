#pragma once

#include <QVariantList>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace ui {

// What the map screens of both games share: one entry a map of the game's table, in the
// table's order, with the figures the summary's reply (the data record) has for it, drawn
// as rows of the game's map row class.
class MapStatsScreen : public Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ui::RowListModel *myMapsCollection READ myMapsCollection CONSTANT)

public:
    // A map of the game's table: its label and the name the reply's figures go by.
    struct Map
    {
        const char *label;
        const char *name;
    };

    // rows: the game's map row class.
    MapStatsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows);

    RowListModel *myMapsCollection() { return &m_collection; }
    // The map entries: `label`, `name`, and the map's figures.
    const QVariantList &myMaps() const { return m_myMaps; }

protected:
    // A map's entry before its figures: its `label` and `name`.
    static QVariantMap entryOf(const Map &map);
    // The map entries and the rows drawn from them, in the same order.
    void setMaps(const QVariantList &entries, const QVariantList &rows);

private:
    QVariantList m_myMaps;
    RowListModel m_collection;
};

} // namespace ui
