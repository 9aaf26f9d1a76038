#include "services/YouTubeTodayRequests.h"

#include <QRegularExpression>

#include "services/RequestSupport_p.h"

namespace services {

using detail::PathBuilder;

namespace {

QUrl feeds(const Settings &settings, const char *key, const QString &value)
{
    return detail::build(detail::schemeFor(settings, "https"), settings.youtubeFeedHost,
                         PathBuilder().fixed("/feeds/videos.xml"), {{key, value}});
}

// Every Data API call carries the key last; the key itself never reaches a log or the screen.
QUrl api(const Settings &settings, const char *resource, QueryItems query)
{
    query.append({"key", settings.youtubeApiKey});
    return detail::build(detail::schemeFor(settings, "https"), settings.youtubeDataApiHost,
                         PathBuilder().fixed("/youtube/v3/").fixed(resource), query);
}

void addPageToken(QueryItems &query, const QString &pageToken)
{
    if (!pageToken.isEmpty())
        query.append({"pageToken", pageToken});
}

} // namespace

ChannelNameKind channelNameKind(const QString &text)
{
    static const QRegularExpression channelId(QStringLiteral("^UC[A-Za-z0-9_-]{22}$"));
    if (text.startsWith(QLatin1Char('@')))
        return ChannelNameKind::Handle;
    if (channelId.match(text).hasMatch())
        return ChannelNameKind::ChannelId;
    return ChannelNameKind::UserName;
}

QUrl channelFeed(const Settings &settings, const QString &channelId)
{
    return feeds(settings, "channel_id", channelId);
}

QUrl userFeed(const Settings &settings, const QString &userName)
{
    return feeds(settings, "user", userName);
}

QUrl playlistFeed(const Settings &settings, const QString &playlistId)
{
    return feeds(settings, "playlist_id", playlistId);
}

QUrl feedForChannel(const Settings &settings, const QString &channelText)
{
    return channelNameKind(channelText) == ChannelNameKind::ChannelId ? channelFeed(settings, channelText)
                                                                      : userFeed(settings, channelText);
}

QUrl videoOEmbed(const Settings &settings, const QString &videoId)
{
    // The url value names the video; it is not itself requested.
    return detail::build(detail::schemeFor(settings, "https"), settings.youtubeFeedHost, PathBuilder().fixed("/oembed"),
                         {{"url", QStringLiteral("https://www.youtube.com/watch?v=") + videoId},
                          {"format", QStringLiteral("json")}});
}

QUrl channelPage(const Settings &settings, const YouTubeChannelName &name)
{
    PathBuilder path;
    switch (name.kind) {
    case YouTubeChannelName::Kind::Handle: path.fixed("/").segment(name.value); break;
    case YouTubeChannelName::Kind::CustomName: path.fixed("/c/").segment(name.value); break;
    case YouTubeChannelName::Kind::ChannelId:
    case YouTubeChannelName::Kind::UserName: return {};
    }
    return detail::build(detail::schemeFor(settings, "https"), settings.youtubeChannelPageHost, path);
}

QByteArray channelPageCookie()
{
    // "Reject all" as the consent page records it; no tracking is agreed to.
    return QByteArrayLiteral("SOCS=CAI");
}

QUrl apiChannels(const Settings &settings, const QString &channelText)
{
    QueryItems query{{"part", QStringLiteral("snippet,contentDetails")}};
    switch (channelNameKind(channelText)) {
    case ChannelNameKind::Handle: query.append({"forHandle", channelText}); break;
    case ChannelNameKind::ChannelId: query.append({"id", channelText}); break;
    case ChannelNameKind::UserName: query.append({"forUsername", channelText}); break;
    }
    return api(settings, "channels", query);
}

QUrl apiPlaylistItems(const Settings &settings, const QString &playlistId, int maxResults, const QString &pageToken)
{
    QueryItems query{{"part", QStringLiteral("snippet,contentDetails")},
                     {"playlistId", playlistId},
                     {"maxResults", QString::number(maxResults)}};
    addPageToken(query, pageToken);
    return api(settings, "playlistItems", query);
}

QUrl apiChannelPlaylists(const Settings &settings, const QString &channelId, const QString &pageToken)
{
    QueryItems query{{"part", QStringLiteral("snippet,contentDetails")}, {"channelId", channelId},
                     {"maxResults", QStringLiteral("50")}};
    addPageToken(query, pageToken);
    return api(settings, "playlists", query);
}

QUrl apiPlaylistById(const Settings &settings, const QString &playlistId)
{
    return api(settings, "playlists", {{"part", QStringLiteral("snippet")}, {"id", playlistId}});
}

QUrl apiVideoById(const Settings &settings, const QString &videoId)
{
    return api(settings, "videos", {{"part", QStringLiteral("snippet,contentDetails,statistics")}, {"id", videoId}});
}

QUrl apiSearch(const Settings &settings, const QString &text, const QString &pageToken)
{
    QueryItems query{{"part", QStringLiteral("snippet")},
                     {"type", QStringLiteral("video")},
                     {"q", text},
                     {"maxResults", QStringLiteral("20")}};
    addPageToken(query, pageToken);
    return api(settings, "search", query);
}

} // namespace services
