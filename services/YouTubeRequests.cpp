#include "services/YouTubeRequests.h"

#include "services/RequestSupport_p.h"

namespace services {

using detail::PathBuilder;

namespace {

QUrl gdata(const Settings &settings, const char *scheme, const PathBuilder &path, const QueryItems &query = {})
{
    return detail::build(detail::schemeFor(settings, scheme), settings.youtubeGDataHost, path, query);
}

QueryItems page(int maxResults, int startIndex)
{
    return {{"max-results", QString::number(maxResults)}, {"start-index", QString::number(startIndex)}};
}

const QueryItems Version2{{"v", QStringLiteral("2")}};

} // namespace

QUrl playlistById(const Settings &settings, const QString &playlistId)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/playlists/").segment(playlistId), Version2);
}

QUrl channelPlaylistPage(const Settings &settings, const QString &playlistId, int startIndex)
{
    return gdata(settings, "http", PathBuilder().fixed("/feeds/api/playlists/").segment(playlistId),
                 page(20, startIndex));
}

QUrl userProfile(const Settings &settings, const QString &userName)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/users/").segment(userName));
}

QUrl userUploads(const Settings &settings, const QString &userName, int startIndex)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/users/").segment(userName).fixed("/uploads"),
                 page(20, startIndex));
}

QUrl userPlaylists(const Settings &settings, const QString &userName)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/users/").segment(userName).fixed("/playlists"),
                 page(50, 1));
}

QUrl videoSearch(const Settings &settings, const QString &text)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/videos"),
                 {{"q", text}, {"start-index", QStringLiteral("1")}, {"max-results", QStringLiteral("30")},
                  {"v", QStringLiteral("2")}});
}

QUrl videoById(const Settings &settings, const QString &videoId)
{
    return gdata(settings, "https", PathBuilder().fixed("/feeds/api/videos/").segment(videoId), Version2);
}

QUrl videoThumbnail(const Settings &settings, const QString &videoId)
{
    return detail::build(detail::schemeFor(settings, "http"), settings.youtubeThumbnailHost,
                         PathBuilder().fixed("/vi/").segment(videoId).fixed("/default.jpg"));
}

QUrl builtInChannelPicture(const Settings &settings)
{
    // The old channel picture form ("/i/<channel>/1.jpg") no longer serves, and today's channel
    // pictures have addresses that cannot be known beforehand. Today's forms show what an added
    // channel shows without a key: a video's picture, here the game's launch trailer.
    const char *path = settings.today() ? "/vi/edYCtaNueQY/hqdefault.jpg" : "/i/g0FSqPeiGD_lIiPaaAehQg/1.jpg";
    return detail::build(detail::schemeFor(settings, "https"), settings.youtubeThumbnailHost, PathBuilder().fixed(path));
}

QUrl embeddedPlayer(const Settings &settings, const QString &videoId)
{
    return detail::build(detail::schemeFor(settings, "http"), settings.youtubeEmbedHost,
                         PathBuilder().fixed("/embed/").segment(videoId));
}

QUrl embeddedPlayerReferrer(const Settings &settings)
{
    // Of the player's own scheme: the engine sends no https Referer to an http address.
    return detail::build(detail::schemeFor(settings, "https"), QStringLiteral("vorandel.app"), PathBuilder().fixed("/"));
}

} // namespace services
