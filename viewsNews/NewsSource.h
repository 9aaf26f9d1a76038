#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace services { struct Settings; }

namespace viewsNews {

// A news source is a QVariantMap: `label`, `url`, `myClass` (the kind of the reader that opens
// it) and, for a saved feed only, `id` and `description`.
namespace source {
inline const QString label = QStringLiteral("label");
inline const QString url = QStringLiteral("url");
inline const QString myClass = QStringLiteral("myClass");
inline const QString id = QStringLiteral("id");
inline const QString description = QStringLiteral("description");
} // namespace source

inline const QString rssViewKind = QStringLiteral("viewsNews.RSSView");
inline const QString newsDetailsKind = QStringLiteral("viewsNews.NewsDetails");

// The blog feed, the Steam updates and the Steam news, always first and in this order.
QVariantList builtInSources(const services::Settings &settings);

// A source from a row of users_rss (name and description are stored percent-escaped).
QVariantMap savedFeedSource(const QVariantMap &row);

// The built-in sources followed by the saved feeds, in row order.
QVariantList newsSources(const services::Settings &settings, const QVariantList &rows);

} // namespace viewsNews
