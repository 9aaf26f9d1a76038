#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "platform/Xml.h"

// Readers of every YouTube reply form, the old GData feeds and today's Atom feeds, oEmbed and
// Data API v3, into the same records, so a screen never needs to know which form answered.
namespace services {

struct YouTubeVideo
{
    QString videoId;
    QString title;
    QString author;
    QString published;  // ISO 8601 as sent
    QString thumbnail;  // the reply's own picture address; may be empty
    QString duration;   // ISO 8601 ("PT21M7S"); only the Data API's videos give one
};

struct YouTubePlaylist
{
    QString playlistId;
    QString title;
    QString thumbnail;
};

struct YouTubeChannel
{
    QString channelId;  // "UC…"
    QString title;
    QString thumbnail;
    QString uploadsPlaylistId;  // "UU…", Data API only
};

// A record as the media screens list it: videoID, title, author, published, thumbnail, duration.
QVariantMap videoRecordOf(const YouTubeVideo &video);
// playlistId, title, thumbnail.
QVariantMap playlistRecordOf(const YouTubePlaylist &playlist);

// Why a YouTube request gave nothing to show.
enum class YouTubeProblem {
    None,
    NoConnection,   // no answer came, or it broke off
    Unavailable,    // HTTP error, a page that is not the reply (Google's 404 page), bad body
    NotFound,       // a well-formed reply that names nothing
    FeedNotFound,   // a public feed answered 404: a bad id and an outage of the feeds look alike
    QuotaExceeded,  // 403 quotaExceeded
    KeyRefused,     // 400 keyInvalid, or 400 with API_KEY_INVALID
    ApiNotEnabled,  // 403 accessNotConfigured
    RateLimited,    // 429
    NeedsKey,       // the operation exists only in the Data API and the build has no key
};

// One HTTP exchange as the readers see it.
struct HttpReply
{
    bool transportOk = false;  // a status line arrived and the body was read whole
    int status = 0;            // 0 for file: and qrc: addresses
    QByteArray contentType;
    QByteArray body;

    bool succeeded() const { return transportOk && (status == 0 || (status >= 200 && status <= 299)); }
};

// --- today's public Atom feeds (channel, user and playlist feeds)

struct AtomFeed
{
    QString channelId;   // with its "UC" prefix, whatever the feed-level element holds
    QString playlistId;  // playlist feeds only
    QString title;
    QString author;
    QList<YouTubeVideo> videos;
};
// Matches elements on their namespace URIs. nullopt for anything but an Atom feed (an HTML
// error page, another XML root, a body that is not XML).
std::optional<AtomFeed> readAtomFeed(const QByteArray &body);
// The reply as a feed, or the problem it shows.
YouTubeProblem feedProblem(const HttpReply &reply);

// --- channel pages (a handle's or custom name's channel id, without a key)
// The channel id that the page's canonical link names (<link rel="canonical"
// href="https://www.youtube.com/channel/UC…">, in its head); nullopt for a page without one.
std::optional<QString> readCanonicalChannelId(const QByteArray &page);
// The channel page's reply as a channel id, or the problem it shows: an unknown handle is not
// found, and so is a page that names no channel; a redirect (to the consent host) is unavailable.
YouTubeProblem channelPageProblem(const HttpReply &reply);

// --- oEmbed
std::optional<YouTubeVideo> readOEmbed(const QByteArray &body);

// --- Data API v3
// The problem an error reply names; Unavailable for any other failure, None for success.
YouTubeProblem apiProblem(const HttpReply &reply);

struct VideoPage
{
    QList<YouTubeVideo> videos;
    QString nextPageToken;  // empty on the last page
};
std::optional<VideoPage> readPlaylistItems(const QByteArray &body);
std::optional<VideoPage> readSearch(const QByteArray &body);
std::optional<QList<YouTubeVideo>> readVideos(const QByteArray &body);
std::optional<QList<YouTubeChannel>> readChannels(const QByteArray &body);
std::optional<QList<YouTubePlaylist>> readPlaylists(const QByteArray &body);
struct PlaylistPage
{
    QList<YouTubePlaylist> playlists;
    QString nextPageToken;  // empty on the last page
};
std::optional<PlaylistPage> readPlaylistPage(const QByteArray &body);

// --- the old GData feeds, already parsed
QList<YouTubeVideo> readGDataUploads(const platform::xml::Node &feed);        // version 1 uploads
QList<YouTubeVideo> readGDataPlaylistPage(const platform::xml::Node &feed);   // id from the thumbnail
QList<YouTubeVideo> readGDataVideoFeed(const platform::xml::Node &feed);      // version 2: group/videoid
QList<YouTubePlaylist> readGDataUserPlaylists(const platform::xml::Node &feed);

} // namespace services
