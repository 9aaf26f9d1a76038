#pragma once

// Shared by the request builders only.

#include <QByteArray>
#include <QUrl>

#include <initializer_list>
#include <optional>

#include "services/Settings.h"
#include "services/UrlEncoding.h"

namespace services::detail {

// `scheme` is the seed's own for the request; today's forms use HTTPS for every request, as
// today's services all answer over it. The override (a plain-HTTP stand-in) wins over both.
inline QByteArray schemeFor(const Settings &settings, const char *scheme)
{
    if (!settings.schemeOverride.isEmpty())
        return settings.schemeOverride.toLatin1();
    return settings.today() ? QByteArray("https") : QByteArray(scheme);
}

// A path put together from fixed pieces and encoded values; empty when a value has no
// segment form.
class PathBuilder
{
public:
    PathBuilder &fixed(const char *piece)
    {
        m_path += piece;
        return *this;
    }
    PathBuilder &segment(const QString &value)
    {
        const std::optional<QByteArray> encoded = encodePathSegment(value);
        if (encoded)
            m_path += *encoded;
        else
            m_failed = true;
        return *this;
    }
    std::optional<QByteArray> path() const
    {
        if (m_failed)
            return std::nullopt;
        return m_path;
    }

private:
    QByteArray m_path;
    bool m_failed = false;
};

inline QUrl build(const QByteArray &scheme, const QString &host, const PathBuilder &path, const QueryItems &query = {})
{
    const std::optional<QByteArray> encoded = path.path();
    if (!encoded)
        return {};
    return buildUrl(scheme, host, *encoded, query);
}

} // namespace services::detail
