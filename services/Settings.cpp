#include "services/Settings.h"

#include "services/BuildSettings.h"

namespace services {

namespace {

// Any key of the right form will do against the stand-in; it only checks that one is sent.
constexpr auto TestApiKey = "0123456789ABCDEF0123456789ABCDEF";

} // namespace

Settings Settings::fromBuild()
{
    Settings settings;
    settings.steamApiKey = QStringLiteral(VORANDEL_BUILD_STEAM_API_KEY);
    settings.adUnitId = QStringLiteral(VORANDEL_BUILD_AD_UNIT_ID);
    settings.blogFeedUrl = QStringLiteral(VORANDEL_BUILD_BLOG_FEED_URL);
    settings.steamWebApiHost = QStringLiteral(VORANDEL_BUILD_STEAM_WEBAPI_HOST);
    settings.steamCommunityHost = QStringLiteral(VORANDEL_BUILD_STEAM_COMMUNITY_HOST);
    settings.youtubeGDataHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_GDATA_HOST);
    settings.youtubeThumbnailHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_THUMBNAIL_HOST);
    settings.youtubeEmbedHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_EMBED_HOST);
    return settings;
}

Settings Settings::pointingAt(const QString &hostAndPort)
{
    Settings settings;
    settings.steamApiKey = QLatin1String(TestApiKey);
    settings.adUnitId = QStringLiteral("vorandel-house-banner");
    settings.blogFeedUrl = QStringLiteral("http://") + hostAndPort + QStringLiteral("/blog/feed");
    settings.steamWebApiHost = hostAndPort;
    settings.steamCommunityHost = hostAndPort;
    settings.youtubeGDataHost = hostAndPort;
    settings.youtubeThumbnailHost = hostAndPort;
    settings.youtubeEmbedHost = hostAndPort;
    settings.schemeOverride = QStringLiteral("http");
    return settings;
}

} // namespace services
