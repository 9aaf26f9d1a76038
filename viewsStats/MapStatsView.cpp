#include "viewsStats/MapStatsView.h"

#include "platform/Xml.h"
#include "renderers/MapsRenderer.h"

namespace viewsStats {

namespace {

constexpr ui::MapStatsScreen::Map mapTable[] = {
    {"Assault", "cs_assault"}, {"Compound", "cs_compound"}, {"Havana", "cs_havana"}, {"Italy", "cs_italy"},
    {"Militia", "cs_militia"}, {"Office", "cs_office"},     {"Aztec", "de_aztec"},   {"Cbble", "de_cbble"},
    {"Chateau", "de_chateau"}, {"Dust", "de_dust"},         {"Dust 2", "de_dust2"},  {"Inferno", "de_inferno"},
    {"Nuke", "de_nuke"},       {"Piranesi", "de_piranesi"}, {"Port", "de_port"},     {"Prodigy", "de_prodigy"},
    {"Tides", "de_tides"},     {"Train", "de_train"},
};

} // namespace

MapStatsView::MapStatsView(ui::AppContext &context, const QVariant &record)
    : ui::MapStatsScreen(context, record, renderers::MapsRenderer::functions())
{
}

void MapStatsView::init()
{
    const platform::xml::Node maps = record().value<platform::xml::Node>().child(u"stats").child(u"maps");
    QVariantList entries;
    for (const Map &map : mapTable) {
        const QString name = QString::fromLatin1(map.name);
        QVariantMap entry = entryOf(map);
        entry.insert(QStringLiteral("rounds"), maps.childText(name + QStringLiteral("_rounds")));
        entry.insert(QStringLiteral("win"), maps.childText(name + QStringLiteral("_wins")));
        entry.insert(QStringLiteral("pct"), maps.childText(name + QStringLiteral("_winpct")));
        entries.append(entry);
    }
    // The site's entries are the rows themselves.
    setMaps(entries, entries);
}

} // namespace viewsStats
