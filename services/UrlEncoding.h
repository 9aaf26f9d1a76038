#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace services {

// `value` as one path segment: its UTF-8 bytes, with everything that is not allowed in a
// segment (RFC 3986 pchar) as %XX, so a typed "/", "?", "#", "%" or space cannot change the
// request. A segment of exactly "." or ".." has no form that survives QUrl (it always decodes
// %2E), so there is none: nullopt.
std::optional<QByteArray> encodePathSegment(const QString &value);

// `value` as a query value: its UTF-8 bytes, everything but the RFC 3986 unreserved
// characters as %XX.
QByteArray encodeQueryValue(const QString &value);

using QueryItems = QList<QPair<QByteArray, QString>>;

// scheme://host + encodedPath (+ "?" + the items in the given order). Built by hand so the
// address is exactly reproducible; QUrl only parses it (strictly). An invalid QUrl means the
// address could not be formed.
QUrl buildUrl(const QByteArray &scheme, const QString &host, const QByteArray &encodedPath,
              const QueryItems &query = {});

} // namespace services
