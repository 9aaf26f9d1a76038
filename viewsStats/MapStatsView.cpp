#include "viewsStats/MapStatsView.h"

#include "platform/Xml.h"
#include "renderers/MapsRenderer.h"

namespace viewsStats {

namespace {

struct MapRow
{
    const char *label;
    const char *name;
};

constexpr MapRow mapTable[] = {
    {"Assault", "cs_assault"}, {"Compound", "cs_compound"}, {"Havana", "cs_havana"}, {"Italy", "cs_italy"},
    {"Militia", "cs_militia"}, {"Office", "cs_office"},     {"Aztec", "de_aztec"},   {"Cbble", "de_cbble"},
    {"Chateau", "de_chateau"}, {"Dust", "de_dust"},         {"Dust 2", "de_dust2"},  {"Inferno", "de_inferno"},
    {"Nuke", "de_nuke"},       {"Piranesi", "de_piranesi"}, {"Port", "de_port"},     {"Prodigy", "de_prodigy"},
    {"Tides", "de_tides"},     {"Train", "de_train"},
};

} // namespace

MapStatsView::MapStatsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_collection(renderers::MapsRenderer::functions())
{
    setTitle(QStringLiteral("Map Stats"));
}

void MapStatsView::init()
{
    const platform::xml::Node maps = record().value<platform::xml::Node>().child(u"stats").child(u"maps");
    m_myMaps.clear();
    for (const MapRow &map : mapTable) {
        const QString name = QString::fromLatin1(map.name);
        m_myMaps.append(QVariantMap{
            {QStringLiteral("label"), QString::fromLatin1(map.label)},
            {QStringLiteral("name"), name},
            {QStringLiteral("rounds"), maps.childText(name + QStringLiteral("_rounds"))},
            {QStringLiteral("win"), maps.childText(name + QStringLiteral("_wins"))},
            {QStringLiteral("pct"), maps.childText(name + QStringLiteral("_winpct"))},
        });
    }
    m_collection.setRecords(m_myMaps);
}

} // namespace viewsStats
