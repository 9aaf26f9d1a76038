#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantList>

#include <functional>

#include "platform/HttpGet.h"
#include "services/Settings.h"
#include "services/YouTubeAddress.h"
#include "services/YouTubeReplies.h"

namespace platform { class HttpClient; }

// The YouTube operations the media screens ask for ("the channel's uploads", "this playlist's
// videos", ...), each answered in whichever form the settings pick: the old GData feeds,
// today's public feeds and oEmbed without a key, or the Data API with the build's key. Every
// form gives the same records (videoRecordOf, playlistRecordOf).
namespace services {

// One GET whose status, content type and body are kept whatever the status, so that error
// replies can be read (HttpGet with the size limit of the largest Data API page).
class YouTubeGet : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maximumSize = 32 * 1024 * 1024;

    explicit YouTubeGet(platform::HttpClient &http, QObject *parent = nullptr);

    // A request still in flight is abandoned without a signal.
    void send(const QUrl &url) { m_get.send(url); }
    void abort() { m_get.abort(); }
    bool isRunning() const { return m_get.isRunning(); }

signals:
    void finished(const services::HttpReply &reply);

private:
    platform::HttpGet m_get;
};

// A saved playlist id as the old screens stored it (cut: without its "PL") or whole.
QString fullPlaylistId(const QString &stored);

// A list of videos, read page by page.
class VideoList : public QObject
{
    Q_OBJECT
public:
    enum class Kind {
        ChannelUploads,   // subject: the stored channel text (user name or "UC…" id)
        ChannelPlaylist,  // subject: a playlist id of the channel, paged
        SavedPlaylist,    // subject: a saved playlist id, one reply
        Search,           // subject: the search text
    };

    VideoList(platform::HttpClient &http, const Settings &settings, Kind kind, QObject *parent = nullptr);

    // The first page. The old feeds are paged by start index (`startIndex`), the Data API by
    // page token; today's public feeds have one page of at most 15.
    void load(const QString &subject, int startIndex = 1);
    // The page after the last one answered; only when hasMore().
    void loadNext(int startIndex);
    // Whether a further page can exist. The old feeds never say, so for them it is always true.
    bool hasMore() const;
    bool isRunning() const { return m_get.isRunning(); }
    // Answered by today's public feed: its latest 15 entries, no more pages.
    bool fromPublicFeed() const;

signals:
    void page(const QVariantList &records);
    void failed(services::YouTubeProblem problem);

private:
    void request(int startIndex);
    void replyArrived(const HttpReply &reply);
    void pageArrived(const QList<YouTubeVideo> &videos);
    void fail(YouTubeProblem problem);

    const Settings &m_settings;
    Kind m_kind;
    YouTubeGet m_get;
    QString m_subject;
    QString m_uploadsPlaylist; // Data API: the channel's uploads, once looked up
    QString m_nextPageToken;
    bool m_resolving = false;
};

// A channel's playlists, all of them: the Data API gives them 50 a page, and they are listed
// once the last page is in.
class ChannelPlaylists : public QObject
{
    Q_OBJECT
public:
    ChannelPlaylists(platform::HttpClient &http, const Settings &settings, QObject *parent = nullptr);
    void load(const QString &channelText);
    bool isRunning() const { return m_get.isRunning(); }

signals:
    void playlists(const QVariantList &records);
    void failed(services::YouTubeProblem problem);

private:
    void replyArrived(const HttpReply &reply);
    void pageArrived(const HttpReply &reply);
    void fail(YouTubeProblem problem);

    const Settings &m_settings;
    YouTubeGet m_get;
    bool m_resolving = false;
    QString m_channelId;
    QVariantList m_gathered;          // the pages so far
    QSet<QString> m_pageTokensSeen;   // a token met again would page for ever
};

// The look-ups of the add pop-ups: what a row of users_ytchannels, users_ytplaylists or
// users_videos holds for a typed channel, playlist or video. Today's forms read the text as an
// id, a handle, a name or a pasted address (YouTubeAddress.h); a handle or custom name without
// a key is first read back as its channel id from the channel's page.
class YouTubeLookup : public QObject
{
    Q_OBJECT
public:
    // Channel pages are about 1 MB; one of several is no channel page. (Below 4 MiB, too: Qt 6.4
    // was seen to hand over a gzip-encoded body cut at 4 MiB without an error.)
    static constexpr qint64 maximumChannelPageSize = 3 * 1024 * 1024;

    // found() values: Channel: channelID, channelName, thumbnail. Playlist: playlistID, name.
    // Video: name, author, and today the videoID read from the text.
    enum class Kind { Channel, Playlist, Video };

    YouTubeLookup(platform::HttpClient &http, const Settings &settings, Kind kind, QObject *parent = nullptr);
    void lookUp(const QString &typed);
    void abort();
    bool isRunning() const { return m_get.isRunning() || m_page.isRunning(); }

    // The old screens cut a typed playlist id to characters 3 to 20.
    static QString cutPlaylistId(const QString &typed);

signals:
    void found(const QVariantMap &values);
    void failed(services::YouTubeProblem problem);

private:
    void lookUpToday(const QString &typed);
    void lookUpChannel(const YouTubeChannelName &name);
    void pageArrived(const HttpReply &reply);
    void replyArrived(const HttpReply &reply);
    std::optional<QVariantMap> readSeed(const QByteArray &body) const;
    std::optional<QVariantMap> readFeedOrOEmbed(const QByteArray &body) const;
    std::optional<QVariantMap> readApi(const QByteArray &body) const;
    void fail(YouTubeProblem problem);

    const Settings &m_settings;
    Kind m_kind;
    YouTubeGet m_get;
    platform::HttpGet m_page;  // the channel page of a handle or custom name
    QString m_typed;           // today: the id read from the typed text
};

} // namespace services

Q_DECLARE_METATYPE(services::HttpReply)
