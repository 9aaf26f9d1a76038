#include "services/Replies.h"

#include <QUrl>

namespace services {

namespace {

constexpr int uploadIdPrefixLength = 42; // "http://gdata.youtube.com/feeds/api/videos/"
constexpr int videoIdMaxLength = 13;

} // namespace

QString statValue(const platform::xml::Node &root, QStringView name)
{
    const QList<platform::xml::Node> stats = root.child(u"stats").children(u"stat");
    for (const platform::xml::Node &stat : stats) {
        if (stat.childText(u"name") == name)
            return stat.childText(u"value");
    }
    return {};
}

bool holdsStats(const platform::xml::Node &root)
{
    return root.name() == QLatin1String("playerstats") && root.child(u"error").isNull()
        && !root.child(u"stats").elements().isEmpty();
}

bool isPublicProfile(const platform::xml::Node &root)
{
    return root.childText(u"privacyState") == QLatin1String("public");
}

bool isSteamProfileAnswer(const platform::xml::Node &root)
{
    return root.name() == QLatin1String("profile") || root.name() == QLatin1String("response");
}

QString videoIdFromUploadId(const QString &entryId)
{
    return entryId.mid(uploadIdPrefixLength, videoIdMaxLength);
}

QString videoIdFromThumbnailUrl(const QString &thumbnailUrl)
{
    return thumbnailUrl.split(QLatin1Char('/')).value(4);
}

QString pictureAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return text;
}

} // namespace services
