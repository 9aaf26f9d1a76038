#include "GOViews/BackPackPictures.h"

#include "services/SteamRequests.h"

namespace GOViews {

namespace {

// RFC 3986 unreserved: kept as they are in a path segment, both by the builder and by QUrl.
bool isPlainToken(const QString &token)
{
    if (token.isEmpty() || token == QLatin1String(".") || token == QLatin1String(".."))
        return false;
    for (const QChar c : token) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
            || u == '.' || u == '_' || u == '~';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

// The shared parts are cut from one address the builder forms for a plain token.
BackPackPictures::BackPackPictures(const services::Settings &settings, const char *size)
    : m_settings(settings), m_size(size), m_end(QLatin1Char('/') + QLatin1String(size))
{
    const QString probe = QStringLiteral("0");
    const QString sample = services::inventoryPicture(settings, probe, size).toString();
    if (sample.endsWith(QLatin1Char('/') + probe + m_end))
        m_start = sample.chopped(probe.size() + m_end.size());
}

QString BackPackPictures::addressOf(const QString &iconToken) const
{
    if (m_start.isEmpty() || !isPlainToken(iconToken))
        return services::inventoryPicture(m_settings, iconToken, m_size).toString();
    return m_start + iconToken + m_end;
}

} // namespace GOViews
