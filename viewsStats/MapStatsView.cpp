#include "viewsStats/MapStatsView.h"

#include "platform/Xml.h"
#include "renderers/MapsRenderer.h"
#include "renderers/StatText.h"

namespace viewsStats {

namespace {

constexpr ui::MapStatsScreen::Map mapTable[] = {
    {"Assault", "cs_assault"}, {"Compound", "cs_compound"}, {"Havana", "cs_havana"}, {"Italy", "cs_italy"},
    {"Militia", "cs_militia"}, {"Office", "cs_office"},     {"Aztec", "de_aztec"},   {"Cbble", "de_cbble"},
    {"Chateau", "de_chateau"}, {"Dust", "de_dust"},         {"Dust 2", "de_dust2"},  {"Inferno", "de_inferno"},
    {"Nuke", "de_nuke"},       {"Piranesi", "de_piranesi"}, {"Port", "de_port"},     {"Prodigy", "de_prodigy"},
    {"Tides", "de_tides"},     {"Train", "de_train"},
};

// The site's win rate has up to 17 digits ("22.58064516129032"): cut as the weapon accuracy
// is, so that it fits its column with its "%". A map without the figure shows none.
QString winPercentText(const QString &pct)
{
    return pct.isEmpty() ? QString() : renderers::cut(pct, 5) + QLatin1Char('%');
}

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
        const QString pct = maps.childText(name + QStringLiteral("_winpct"));
        entry.insert(QStringLiteral("pct"), pct);
        entry.insert(QStringLiteral("pctTxt"), winPercentText(pct));
        entries.append(entry);
    }
    // The site's entries are the rows themselves.
    setMaps(entries, entries);
}

} // namespace viewsStats
