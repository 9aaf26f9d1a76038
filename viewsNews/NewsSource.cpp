#include "viewsNews/NewsSource.h"

#include "services/Settings.h"
#include "services/SteamRequests.h"
#include "store/PercentEscape.h"

namespace viewsNews {

namespace {

QVariantMap builtIn(const QString &label, const QString &url, const QString &reader)
{
    return {{source::label, label}, {source::url, url}, {source::myClass, reader}};
}

} // namespace

QVariantList builtInSources(const services::Settings &settings)
{
    const auto address = [](const QUrl &url) { return url.toString(QUrl::FullyEncoded); };
    return {
        builtIn(QStringLiteral("Counter Strike Official Blog"), settings.blogFeedUrl, rssViewKind),
        builtIn(QStringLiteral("CS:GO Updates"), address(services::news(settings, true)), newsDetailsKind),
        builtIn(QStringLiteral("CS:GO News"), address(services::news(settings, false)), newsDetailsKind),
    };
}

QVariantMap savedFeedSource(const QVariantMap &row)
{
    return {
        {source::id, row.value(QStringLiteral("id"))},
        {source::label, store::unescape(row.value(QStringLiteral("name")).toString())},
        {source::description, store::unescape(row.value(QStringLiteral("description")).toString())},
        {source::url, row.value(QStringLiteral("url")).toString()},
        {source::myClass, rssViewKind},
    };
}

QVariantList newsSources(const services::Settings &settings, const QVariantList &rows)
{
    QVariantList sources = builtInSources(settings);
    for (const QVariant &row : rows)
        sources.append(savedFeedSource(row.toMap()));
    return sources;
}

} // namespace viewsNews
