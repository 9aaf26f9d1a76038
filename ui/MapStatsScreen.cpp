#include "ui/MapStatsScreen.h"

namespace ui {

MapStatsScreen::MapStatsScreen(AppContext &context, const QVariant &record, const RowFunctions &rows)
    : Screen(context, record), m_collection(rows)
{
    setTitle(QStringLiteral("Map Stats"));
}

QVariantMap MapStatsScreen::entryOf(const Map &map)
{
    return {{QStringLiteral("label"), QString::fromLatin1(map.label)}, {QStringLiteral("name"), QString::fromLatin1(map.name)}};
}

void MapStatsScreen::setMaps(const QVariantList &entries, const QVariantList &rows)
{
    m_myMaps = entries;
    m_collection.setRecords(rows);
}

} // namespace ui
