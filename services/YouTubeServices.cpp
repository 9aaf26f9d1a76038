#include "services/YouTubeServices.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "services/YouTubeRequests.h"
#include "services/YouTubeTodayRequests.h"

namespace services {

namespace {

enum class Form { Seed, PublicFeed, DataApi };

Form formOf(const Settings &settings)
{
    if (!settings.today())
        return Form::Seed;
    return settings.youtubeApiKey.isEmpty() ? Form::PublicFeed : Form::DataApi;
}

constexpr int apiPageSize = 20;
constexpr int savedPlaylistSize = 50;

// Old feeds: a reply that is not XML fails; an empty body is a feed without entries.
std::optional<platform::xml::Node> seedRoot(const HttpReply &reply)
{
    if (!reply.succeeded())
        return std::nullopt;
    const platform::xml::Document document = platform::xml::Document::parse(reply.body);
    if (!document.isValid())
        return std::nullopt;
    return document.root();
}

// Why an old feed's reply gave no feed.
YouTubeProblem failedSeedProblem(const HttpReply &reply)
{
    return reply.transportOk ? YouTubeProblem::Unavailable : YouTubeProblem::NoConnection;
}

// Reports a problem found before any request, from the event loop like every other answer.
template<typename Object>
void failLater(Object *object, YouTubeProblem problem)
{
    QMetaObject::invokeMethod(object, [object, problem] { emit object->failed(problem); }, Qt::QueuedConnection);
}

} // namespace

// --- YouTubeGet

YouTubeGet::YouTubeGet(platform::HttpClient &http, QObject *parent) : QObject(parent), m_get(http)
{
    qRegisterMetaType<services::HttpReply>();
    m_get.setMaximumSize(maximumSize);
    connect(&m_get, &platform::HttpGet::answered, this, [this](int status, const QByteArray &body) {
        emit finished(HttpReply{true, status, m_get.contentType(), body});
    });
    connect(&m_get, &platform::HttpGet::failed, this, [this] { emit finished(HttpReply{}); });
}

QString fullPlaylistId(const QString &stored)
{
    // The old screens kept at most 18 characters after "PL"; the 16 of a playlist of
    // their time are read back with it. Anything longer was stored whole.
    return stored.size() <= 16 ? QStringLiteral("PL") + stored : stored;
}

// --- VideoList

VideoList::VideoList(platform::HttpClient &http, const Settings &settings, Kind kind, QObject *parent)
    : QObject(parent), m_settings(settings), m_kind(kind), m_get(http)
{
    connect(&m_get, &YouTubeGet::finished, this, &VideoList::replyArrived);
}

void VideoList::load(const QString &subject, int startIndex)
{
    m_subject = subject;
    m_nextPageToken.clear();
    m_uploadsPlaylist.clear();
    if (formOf(m_settings) == Form::PublicFeed && m_kind == Kind::Search) {
        m_get.abort();
        failLater(this, YouTubeProblem::NeedsKey);
        return;
    }
    request(startIndex);
}

void VideoList::loadNext(int startIndex)
{
    request(startIndex);
}

bool VideoList::hasMore() const
{
    switch (formOf(m_settings)) {
    case Form::Seed:
        return m_kind == Kind::ChannelUploads || m_kind == Kind::ChannelPlaylist;
    case Form::PublicFeed:
        return false;
    case Form::DataApi:
        return m_kind != Kind::SavedPlaylist && !m_nextPageToken.isEmpty();
    }
    return false;
}

bool VideoList::fromPublicFeed() const
{
    return formOf(m_settings) == Form::PublicFeed;
}

void VideoList::request(int startIndex)
{
    m_resolving = false;
    switch (formOf(m_settings)) {
    case Form::Seed:
        switch (m_kind) {
        case Kind::ChannelUploads: m_get.send(userUploads(m_settings, m_subject, startIndex)); return;
        case Kind::ChannelPlaylist: m_get.send(channelPlaylistPage(m_settings, m_subject, startIndex)); return;
        case Kind::SavedPlaylist: m_get.send(playlistById(m_settings, m_subject)); return;
        case Kind::Search: m_get.send(videoSearch(m_settings, m_subject)); return;
        }
        return;
    case Form::PublicFeed:
        switch (m_kind) {
        case Kind::ChannelUploads: m_get.send(feedForChannel(m_settings, m_subject)); return;
        case Kind::ChannelPlaylist: m_get.send(playlistFeed(m_settings, m_subject)); return;
        case Kind::SavedPlaylist: m_get.send(playlistFeed(m_settings, fullPlaylistId(m_subject))); return;
        case Kind::Search: return;
        }
        return;
    case Form::DataApi:
        switch (m_kind) {
        case Kind::ChannelUploads:
            if (m_uploadsPlaylist.isEmpty()) {
                // The uploads are a playlist of their own, named by the channel.
                m_resolving = true;
                m_get.send(apiChannels(m_settings, m_subject));
            } else {
                m_get.send(apiPlaylistItems(m_settings, m_uploadsPlaylist, apiPageSize, m_nextPageToken));
            }
            return;
        case Kind::ChannelPlaylist:
            m_get.send(apiPlaylistItems(m_settings, m_subject, apiPageSize, m_nextPageToken));
            return;
        case Kind::SavedPlaylist:
            m_get.send(apiPlaylistItems(m_settings, fullPlaylistId(m_subject), savedPlaylistSize));
            return;
        case Kind::Search: m_get.send(apiSearch(m_settings, m_subject, m_nextPageToken)); return;
        }
        return;
    }
}

void VideoList::replyArrived(const HttpReply &reply)
{
    switch (formOf(m_settings)) {
    case Form::Seed: {
        const std::optional<platform::xml::Node> root = seedRoot(reply);
        if (!root)
            return fail(failedSeedProblem(reply));
        switch (m_kind) {
        case Kind::ChannelUploads: return pageArrived(readGDataUploads(*root));
        case Kind::ChannelPlaylist: return pageArrived(readGDataPlaylistPage(*root));
        case Kind::SavedPlaylist:
        case Kind::Search: return pageArrived(readGDataVideoFeed(*root));
        }
        return;
    }
    case Form::PublicFeed: {
        if (const YouTubeProblem problem = feedProblem(reply); problem != YouTubeProblem::None)
            return fail(problem);
        return pageArrived(readAtomFeed(reply.body)->videos);
    }
    case Form::DataApi: {
        if (const YouTubeProblem problem = apiProblem(reply); problem != YouTubeProblem::None)
            return fail(problem);
        if (m_resolving) {
            const std::optional<QList<YouTubeChannel>> channels = readChannels(reply.body);
            if (!channels)
                return fail(YouTubeProblem::Unavailable);
            if (channels->isEmpty() || channels->constFirst().uploadsPlaylistId.isEmpty())
                return fail(YouTubeProblem::NotFound);
            m_uploadsPlaylist = channels->constFirst().uploadsPlaylistId;
            return request(0);
        }
        const std::optional<VideoPage> page
            = m_kind == Kind::Search ? readSearch(reply.body) : readPlaylistItems(reply.body);
        if (!page)
            return fail(YouTubeProblem::Unavailable);
        m_nextPageToken = page->nextPageToken;
        return pageArrived(page->videos);
    }
    }
}

void VideoList::pageArrived(const QList<YouTubeVideo> &videos)
{
    QVariantList records;
    for (const YouTubeVideo &video : videos)
        records.append(videoRecordOf(video));
    emit page(records);
}

void VideoList::fail(YouTubeProblem problem)
{
    m_nextPageToken.clear();
    emit failed(problem);
}

// --- ChannelPlaylists

ChannelPlaylists::ChannelPlaylists(platform::HttpClient &http, const Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_get(http)
{
    connect(&m_get, &YouTubeGet::finished, this, &ChannelPlaylists::replyArrived);
}

void ChannelPlaylists::load(const QString &channelText)
{
    m_resolving = false;
    m_channelId.clear();
    m_gathered.clear();
    m_pageTokensSeen.clear();
    switch (formOf(m_settings)) {
    case Form::Seed:
        m_get.send(userPlaylists(m_settings, channelText));
        return;
    case Form::PublicFeed:
        // The public feeds list no playlists of a channel.
        m_get.abort();
        failLater(this, YouTubeProblem::NeedsKey);
        return;
    case Form::DataApi:
        if (channelNameKind(channelText) == ChannelNameKind::ChannelId) {
            m_channelId = channelText;
            m_get.send(apiChannelPlaylists(m_settings, channelText));
        } else {
            m_resolving = true;
            m_get.send(apiChannels(m_settings, channelText));
        }
        return;
    }
}

void ChannelPlaylists::replyArrived(const HttpReply &reply)
{
    if (formOf(m_settings) == Form::Seed) {
        const std::optional<platform::xml::Node> root = seedRoot(reply);
        if (!root)
            return fail(failedSeedProblem(reply));
        QVariantList records;
        for (const YouTubePlaylist &playlist : readGDataUserPlaylists(*root))
            records.append(playlistRecordOf(playlist));
        emit playlists(records);
        return;
    }
    if (m_resolving) {
        if (const YouTubeProblem problem = apiProblem(reply); problem != YouTubeProblem::None)
            return fail(problem);
        const std::optional<QList<YouTubeChannel>> channels = readChannels(reply.body);
        if (!channels)
            return fail(YouTubeProblem::Unavailable);
        if (channels->isEmpty())
            return fail(YouTubeProblem::NotFound);
        m_resolving = false;
        m_channelId = channels->constFirst().channelId;
        m_get.send(apiChannelPlaylists(m_settings, m_channelId));
        return;
    }
    pageArrived(reply);
}

void ChannelPlaylists::pageArrived(const HttpReply &reply)
{
    const YouTubeProblem problem = apiProblem(reply);
    const std::optional<PlaylistPage> page
        = problem == YouTubeProblem::None ? readPlaylistPage(reply.body) : std::nullopt;
    if (!page) {
        // A later page that fails still leaves the earlier ones to show.
        if (!m_gathered.isEmpty())
            return emit playlists(std::exchange(m_gathered, {}));
        return fail(problem == YouTubeProblem::None ? YouTubeProblem::Unavailable : problem);
    }
    for (const YouTubePlaylist &playlist : page->playlists)
        m_gathered.append(playlistRecordOf(playlist));
    const QString &next = page->nextPageToken;
    if (!next.isEmpty() && !m_pageTokensSeen.contains(next)) {
        m_pageTokensSeen.insert(next);
        m_get.send(apiChannelPlaylists(m_settings, m_channelId, next));
        return;
    }
    m_pageTokensSeen.clear();
    emit playlists(std::exchange(m_gathered, {}));
}

void ChannelPlaylists::fail(YouTubeProblem problem)
{
    m_resolving = false;
    m_gathered.clear();
    m_pageTokensSeen.clear();
    emit failed(problem);
}

// --- YouTubeLookup

namespace {

// oEmbed answers 404 for an unknown video, 401 or 403 for a private one or one whose embedding
// is off, 400 for an id that is no video's: none of them is there to be found later.
YouTubeProblem oEmbedProblem(int status)
{
    switch (status) {
    case 400:
    case 401:
    case 403:
    case 404: return YouTubeProblem::NotFound;
    case 429: return YouTubeProblem::RateLimited;
    default: return YouTubeProblem::Unavailable;
    }
}

} // namespace

YouTubeLookup::YouTubeLookup(platform::HttpClient &http, const Settings &settings, Kind kind, QObject *parent)
    : QObject(parent), m_settings(settings), m_kind(kind), m_get(http), m_page(http)
{
    connect(&m_get, &YouTubeGet::finished, this, &YouTubeLookup::replyArrived);
    m_page.setMaximumSize(maximumChannelPageSize);
    m_page.setRequestHeader("Cookie", channelPageCookie());
    // Without consent YouTube sends the page to its consent host: that page names no channel.
    m_page.setSameOriginRedirectsOnly(true);
    connect(&m_page, &platform::HttpGet::answered, this, [this](int status, const QByteArray &body) {
        pageArrived(HttpReply{true, status, m_page.contentType(), body});
    });
    connect(&m_page, &platform::HttpGet::failed, this, [this] {
        fail(m_page.failedTooLarge() ? YouTubeProblem::Unavailable : YouTubeProblem::NoConnection);
    });
}

void YouTubeLookup::abort()
{
    m_get.abort();
    m_page.abort();
}

QString YouTubeLookup::cutPlaylistId(const QString &typed)
{
    return typed.mid(2, 18);
}

void YouTubeLookup::lookUp(const QString &typed)
{
    abort();
    if (formOf(m_settings) != Form::Seed)
        return lookUpToday(typed);
    m_typed = typed;
    switch (m_kind) {
    case Kind::Channel: m_get.send(userProfile(m_settings, m_typed)); return;
    case Kind::Playlist: m_get.send(playlistById(m_settings, cutPlaylistId(m_typed))); return;
    case Kind::Video: m_get.send(videoById(m_settings, m_typed)); return;
    }
}

void YouTubeLookup::lookUpToday(const QString &typed)
{
    const bool keyed = formOf(m_settings) == Form::DataApi;
    switch (m_kind) {
    case Kind::Channel:
        if (const std::optional<YouTubeChannelName> name = readChannelName(typed))
            return lookUpChannel(*name);
        break;
    case Kind::Playlist:
        if (const std::optional<QString> id = readPlaylistId(typed)) {
            m_typed = *id;
            return m_get.send(keyed ? apiPlaylistById(m_settings, m_typed) : playlistFeed(m_settings, m_typed));
        }
        break;
    case Kind::Video:
        if (const std::optional<QString> id = readVideoId(typed)) {
            m_typed = *id;
            return m_get.send(keyed ? apiVideoById(m_settings, m_typed) : videoOEmbed(m_settings, m_typed));
        }
        break;
    }
    // The text names nothing of the kind asked for: there is nothing to find.
    failLater(this, YouTubeProblem::NotFound);
}

void YouTubeLookup::lookUpChannel(const YouTubeChannelName &name)
{
    using NameKind = YouTubeChannelName::Kind;
    m_typed = name.value;
    const bool keyed = formOf(m_settings) == Form::DataApi;
    // The Data API knows handles but no custom names; the feeds know neither.
    if (name.kind == NameKind::CustomName || (name.kind == NameKind::Handle && !keyed))
        return m_page.send(channelPage(m_settings, name));
    m_get.send(keyed ? apiChannels(m_settings, name.value) : feedForChannel(m_settings, name.value));
}

void YouTubeLookup::pageArrived(const HttpReply &reply)
{
    if (const YouTubeProblem problem = channelPageProblem(reply); problem != YouTubeProblem::None)
        return fail(problem);
    lookUpChannel({YouTubeChannelName::Kind::ChannelId, *readCanonicalChannelId(reply.body)});
}

void YouTubeLookup::replyArrived(const HttpReply &reply)
{
    std::optional<QVariantMap> values;
    switch (formOf(m_settings)) {
    case Form::Seed:
        if (!reply.succeeded())
            return fail(failedSeedProblem(reply));
        values = readSeed(reply.body);
        break;
    case Form::PublicFeed:
        if (m_kind == Kind::Video) {
            if (!reply.transportOk)
                return fail(YouTubeProblem::NoConnection);
            if (!reply.succeeded())
                return fail(oEmbedProblem(reply.status));
        } else if (const YouTubeProblem problem = feedProblem(reply); problem != YouTubeProblem::None) {
            return fail(problem);
        }
        values = readFeedOrOEmbed(reply.body);
        break;
    case Form::DataApi:
        if (const YouTubeProblem problem = apiProblem(reply); problem != YouTubeProblem::None)
            return fail(problem);
        values = readApi(reply.body);
        break;
    }
    if (!values)
        return fail(YouTubeProblem::NotFound);
    emit found(*values);
}

std::optional<QVariantMap> YouTubeLookup::readSeed(const QByteArray &body) const
{
    const platform::xml::Document document = platform::xml::Document::parse(body);
    const platform::xml::Node root = document.root();
    if (!document.isValid() || root.isNull())
        return std::nullopt;
    switch (m_kind) {
    case Kind::Channel: {
        const platform::xml::Node userName = root.child(u"username");
        const platform::xml::Node authorName = root.child(u"author").child(u"name");
        // The picture is the thumbnail directly under the entry.
        const platform::xml::Node thumbnail = root.child(u"thumbnail");
        if (root.name() != QLatin1String("entry") || userName.isNull() || authorName.isNull()
            || !thumbnail.hasAttribute(u"url"))
            return std::nullopt;
        // The stored user name is the one the reply gives, not the typed text.
        return QVariantMap{{QStringLiteral("channelID"), userName.text()},
                           {QStringLiteral("channelName"), authorName.text()},
                           {QStringLiteral("thumbnail"), thumbnail.attribute(u"url")}};
    }
    case Kind::Playlist: {
        const platform::xml::Node title = root.child(u"title");
        if (root.name() != QLatin1String("feed") || title.isNull())
            return std::nullopt;
        return QVariantMap{{QStringLiteral("playlistID"), cutPlaylistId(m_typed)},
                           {QStringLiteral("name"), title.text()}};
    }
    case Kind::Video: {
        const platform::xml::Node title = root.child(u"title");
        const platform::xml::Node author = root.child(u"author").child(u"name");
        if (root.name() != QLatin1String("entry") || title.isNull() || author.isNull())
            return std::nullopt;
        return QVariantMap{{QStringLiteral("name"), title.text()}, {QStringLiteral("author"), author.text()}};
    }
    }
    return std::nullopt;
}

std::optional<QVariantMap> YouTubeLookup::readFeedOrOEmbed(const QByteArray &body) const
{
    if (m_kind == Kind::Video) {
        const std::optional<YouTubeVideo> video = readOEmbed(body);
        if (!video)
            return std::nullopt;
        return QVariantMap{{QStringLiteral("name"), video->title}, {QStringLiteral("author"), video->author},
                           {QStringLiteral("videoID"), m_typed}};
    }
    const std::optional<AtomFeed> feed = readAtomFeed(body);
    if (!feed || feed->title.isEmpty())
        return std::nullopt;
    if (m_kind == Kind::Channel) {
        if (feed->channelId.isEmpty())
            return std::nullopt;
        // The feed has no channel picture: the latest upload's stands in for it.
        const QString picture = feed->videos.isEmpty() ? QString() : feed->videos.constFirst().thumbnail;
        return QVariantMap{{QStringLiteral("channelID"), feed->channelId},
                           {QStringLiteral("channelName"), feed->author.isEmpty() ? feed->title : feed->author},
                           {QStringLiteral("thumbnail"), picture}};
    }
    // Stored whole: today's ids are longer than the old screens' cut kept.
    return QVariantMap{{QStringLiteral("playlistID"), feed->playlistId.isEmpty() ? m_typed : feed->playlistId},
                       {QStringLiteral("name"), feed->title}};
}

std::optional<QVariantMap> YouTubeLookup::readApi(const QByteArray &body) const
{
    switch (m_kind) {
    case Kind::Channel: {
        const std::optional<QList<YouTubeChannel>> channels = readChannels(body);
        if (!channels || channels->isEmpty())
            return std::nullopt;
        const YouTubeChannel &channel = channels->constFirst();
        return QVariantMap{{QStringLiteral("channelID"), channel.channelId},
                           {QStringLiteral("channelName"), channel.title},
                           {QStringLiteral("thumbnail"), channel.thumbnail}};
    }
    case Kind::Playlist: {
        const std::optional<QList<YouTubePlaylist>> playlists = readPlaylists(body);
        if (!playlists || playlists->isEmpty())
            return std::nullopt;
        return QVariantMap{{QStringLiteral("playlistID"), playlists->constFirst().playlistId},
                           {QStringLiteral("name"), playlists->constFirst().title}};
    }
    case Kind::Video: {
        const std::optional<QList<YouTubeVideo>> videos = readVideos(body);
        if (!videos || videos->isEmpty())
            return std::nullopt;
        return QVariantMap{{QStringLiteral("name"), videos->constFirst().title},
                           {QStringLiteral("author"), videos->constFirst().author},
                           {QStringLiteral("duration"), videos->constFirst().duration},
                           {QStringLiteral("videoID"), m_typed}};
    }
    }
    return std::nullopt;
}

void YouTubeLookup::fail(YouTubeProblem problem)
{
    emit failed(problem);
}

} // namespace services
