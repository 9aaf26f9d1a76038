/*
 * Builds the per-map statistics from the stats reply in the data record. For each map in the table
 * it looks up two stats by name, puts those it finds into an entry, and has GOMapsRenderer turn
 * the entry into a row. Entries and rows then go to the base screen together.
 */
#include "GOViews/MapStatsView.h"

#include "platform/Xml.h"
#include "renderers/GOMapsRenderer.h"
#include "renderers/StatText.h"

namespace GOViews {

namespace {

// Label first, then the name that completes the stat names, so the second text must match the
// reply's spelling.
constexpr ui::MapStatsScreen::Map mapTable[] = {
    {"Assault", "cs_assault"},    {"Italy", "cs_italy"},         {"Office", "cs_office"},
    {"Militia", "cs_militia"},    {"Aztec", "de_aztec"},         {"Dust 2", "de_dust2"},
    {"Dust", "de_dust"},          {"Inferno", "de_inferno"},     {"Nuke", "de_nuke"},
    {"Train", "de_train"},        {"Vertigo", "de_vertigo"},     {"Safehouse", "de_safehouse"},
    {"Sugarcane", "de_sugarcane"}, {"St. Marc", "de_stmarc"},    {"Lake", "de_lake"},
    {"Bank", "de_bank"},          {"Short Train", "de_shorttrain"}, {"Monastery", "ar_monastery"},
    {"Shoots", "ar_shoots"},      {"Baggage", "ar_baggage"},
};

} // namespace

MapStatsView::MapStatsView(ui::AppContext &context, const QVariant &record)
    : ui::MapStatsScreen(context, record, renderers::GOMapsRenderer::functions())
{
}

void MapStatsView::view1_viewActivateHandler()
{
    const platform::xml::Node reply = record().value<platform::xml::Node>();
    QVariantList entries;
    QVariantList rows;
    for (const Map &map : mapTable) {
        const QString name = QString::fromLatin1(map.name);
        QVariantMap entry = entryOf(map);
        // For Dust 2 this makes "total_rounds_map_de_dust2".
        const QString roundsStat = QStringLiteral("total_rounds_map_") + name;
        const QString winStat = QStringLiteral("total_wins_map_") + name;
        // A missing stat leaves its key out of the entry, which keeps "not reported" distinct from
        // a reported 0.
        if (renderers::hasStat(reply, roundsStat))
            entry.insert(QStringLiteral("rounds"), renderers::statValue(reply, roundsStat));
        if (renderers::hasStat(reply, winStat))
            entry.insert(QStringLiteral("win"), renderers::statValue(reply, winStat));
        entries.append(entry);
        // Appended in step with the entry, so that index i means the same map in both lists.
        rows.append(renderers::GOMapsRenderer::row(entry));
    }
    setMaps(entries, rows);
}

} // namespace GOViews
