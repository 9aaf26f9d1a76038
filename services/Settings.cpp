#include "services/Settings.h"

#include "services/BuildSettings.h"

namespace services {

namespace {

// Any key of the right form will do against the stand-in; it only checks that one is sent.
constexpr auto TestApiKey = "0123456789ABCDEF0123456789ABCDEF";

QString defaultBlogFeedUrl(ServiceForms forms)
{
    // The old blog went away in 2023; the game's announcements are the community RSS today.
    return forms == ServiceForms::Today ? QStringLiteral("https://steamcommunity.com/games/CSGO/rss/")
                                        : QStringLiteral("http://blog.counter-strike.net/index.php/feed/");
}

} // namespace

ServiceForms Settings::buildForms()
{
    return QLatin1String(VORANDEL_BUILD_SERVICE_FORMS) == QLatin1String("seed") ? ServiceForms::Seed
                                                                                : ServiceForms::Today;
}

bool Settings::buildHasYouTubeApiKey()
{
    return VORANDEL_BUILD_HAS_YOUTUBE_API_KEY != 0;
}

Settings Settings::fromBuildWithoutKeys()
{
    Settings settings;
    settings.forms = buildForms();
    settings.adUnitId = QStringLiteral(VORANDEL_BUILD_AD_UNIT_ID);
    settings.blogFeedUrl = QStringLiteral(VORANDEL_BUILD_BLOG_FEED_URL);
    if (settings.blogFeedUrl.isEmpty())
        settings.blogFeedUrl = defaultBlogFeedUrl(settings.forms);
    settings.steamWebApiHost = QStringLiteral(VORANDEL_BUILD_STEAM_WEBAPI_HOST);
    settings.steamCommunityHost = QStringLiteral(VORANDEL_BUILD_STEAM_COMMUNITY_HOST);
    settings.youtubeGDataHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_GDATA_HOST);
    settings.youtubeThumbnailHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_THUMBNAIL_HOST);
    settings.youtubeEmbedHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_EMBED_HOST);
    settings.youtubeFeedHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_FEED_HOST);
    settings.youtubeDataApiHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_DATA_API_HOST);
    settings.youtubeChannelPageHost = QStringLiteral(VORANDEL_BUILD_YOUTUBE_CHANNEL_PAGE_HOST);
    settings.inventoryPictureHost = QStringLiteral(VORANDEL_BUILD_INVENTORY_PICTURE_HOST);
    settings.newsImageHost = QStringLiteral(VORANDEL_BUILD_NEWS_IMAGE_HOST);
    settings.itemCatalogueUrl = QStringLiteral(VORANDEL_BUILD_ITEM_CATALOGUE_URL);
    settings.itemPictureHost = QStringLiteral(VORANDEL_BUILD_ITEM_PICTURE_HOST);
    return settings;
}

Settings Settings::pointingAt(const QString &hostAndPort, ServiceForms forms, const QString &youtubeApiKey)
{
    Settings settings;
    settings.forms = forms;
    settings.steamApiKey = QLatin1String(TestApiKey);
    settings.adUnitId = QStringLiteral("vorandel-house-banner");
    settings.blogFeedUrl = QStringLiteral("http://") + hostAndPort
        + (forms == ServiceForms::Today ? QStringLiteral("/games/CSGO/rss/") : QStringLiteral("/blog/feed"));
    settings.steamWebApiHost = hostAndPort;
    settings.steamCommunityHost = hostAndPort;
    settings.youtubeGDataHost = hostAndPort;
    settings.youtubeThumbnailHost = hostAndPort;
    settings.youtubeEmbedHost = hostAndPort;
    settings.youtubeApiKey = youtubeApiKey;
    settings.youtubeFeedHost = hostAndPort;
    settings.youtubeDataApiHost = hostAndPort;
    settings.youtubeChannelPageHost = hostAndPort;
    settings.inventoryPictureHost = hostAndPort;
    settings.newsImageHost = hostAndPort;
    settings.itemCatalogueUrl = QStringLiteral("http://") + hostAndPort + QStringLiteral("/CSGO-API/api/en/");
    settings.itemPictureHost = hostAndPort;
    settings.schemeOverride = QStringLiteral("http");
    return settings;
}

} // namespace services
