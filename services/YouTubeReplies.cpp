#include "services/YouTubeReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <pugixml.hpp>

#include "platform/Xml.h"
#include "services/Replies.h"

namespace services {

namespace {

constexpr const char *AtomNs = "http://www.w3.org/2005/Atom";
constexpr const char *YtNs = "http://www.youtube.com/xml/schemas/2015";
constexpr const char *MediaNs = "http://search.yahoo.com/mrss/";

// --- namespace-aware reading of pugixml elements

std::string_view localNameOf(const pugi::xml_node &node)
{
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace URI bound to the element's prefix, looked up through its ancestors.
std::string_view namespaceOf(const pugi::xml_node &node)
{
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    const std::string attribute = colon == std::string_view::npos
        ? std::string("xmlns")
        : "xmlns:" + std::string(name.substr(0, colon));
    for (pugi::xml_node at = node; at && at.type() == pugi::node_element; at = at.parent()) {
        if (const pugi::xml_attribute bound = at.attribute(attribute.c_str()))
            return bound.value();
    }
    return {};
}

bool is(const pugi::xml_node &node, const char *ns, const char *local)
{
    return node.type() == pugi::node_element && localNameOf(node) == local && namespaceOf(node) == ns;
}

pugi::xml_node childOf(const pugi::xml_node &parent, const char *ns, const char *local)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (is(child, ns, local))
            return child;
    }
    return {};
}

QString textOf(const pugi::xml_node &node)
{
    QString text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
    }
    return text;
}

QString childTextOf(const pugi::xml_node &parent, const char *ns, const char *local)
{
    return textOf(childOf(parent, ns, local));
}

// Channel feeds give the feed-level id without its "UC"; put it back on a 22-character id.
QString withChannelPrefix(const QString &id)
{
    return id.size() == 22 && !id.startsWith(QLatin1String("UC")) ? QStringLiteral("UC") + id : id;
}

YouTubeVideo atomEntry(const pugi::xml_node &entry)
{
    YouTubeVideo video;
    video.videoId = childTextOf(entry, YtNs, "videoId");
    video.title = childTextOf(entry, AtomNs, "title");
    video.author = childTextOf(childOf(entry, AtomNs, "author"), AtomNs, "name");
    video.published = childTextOf(entry, AtomNs, "published");
    const pugi::xml_node group = childOf(entry, MediaNs, "group");
    video.thumbnail = QString::fromUtf8(childOf(group, MediaNs, "thumbnail").attribute("url").value());
    return video;
}

// --- JSON

std::optional<QJsonObject> jsonObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A list reply: an object with an `items` array (absent when nothing matched), never an error.
std::optional<QJsonObject> listReply(const QByteArray &body)
{
    std::optional<QJsonObject> object = jsonObject(body);
    if (!object || object->contains(QLatin1String("error")))
        return std::nullopt;
    const QJsonValue items = object->value(QLatin1String("items"));
    if (!items.isUndefined() && !items.isArray())
        return std::nullopt;
    return object;
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

QJsonObject objectAt(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toObject();
}

// The smallest picture the reply offers: `default`, else the first it has.
QString defaultThumbnail(const QJsonObject &snippet)
{
    const QJsonObject thumbnails = objectAt(snippet, "thumbnails");
    if (thumbnails.contains(QLatin1String("default")))
        return text(objectAt(thumbnails, "default"), "url");
    return thumbnails.isEmpty() ? QString() : thumbnails.begin()->toObject().value(QLatin1String("url")).toString();
}

template<typename Item, typename Read>
QList<Item> itemsOf(const QJsonObject &reply, Read read)
{
    QList<Item> items;
    for (const QJsonValue &value : reply.value(QLatin1String("items")).toArray()) {
        if (!value.isObject())
            continue;
        const std::optional<Item> item = read(value.toObject());
        if (item)
            items.append(*item);
    }
    return items;
}

std::optional<YouTubeVideo> playlistItem(const QJsonObject &item)
{
    const QJsonObject snippet = objectAt(item, "snippet");
    YouTubeVideo video;
    video.videoId = text(objectAt(snippet, "resourceId"), "videoId");
    if (video.videoId.isEmpty())
        video.videoId = text(objectAt(item, "contentDetails"), "videoId");
    if (video.videoId.isEmpty())
        return std::nullopt;
    // A video made private or deleted after it was added stays in the list as a "Private video"
    // or "Deleted video" row without pictures, which nobody can play.
    const bool privateVideo = text(objectAt(item, "status"), "privacyStatus") == QLatin1String("private");
    if (privateVideo || objectAt(snippet, "thumbnails").isEmpty())
        return std::nullopt;
    video.title = text(snippet, "title");
    // The uploader; `channelTitle` is the playlist's owner.
    video.author = text(snippet, "videoOwnerChannelTitle");
    if (video.author.isEmpty())
        video.author = text(snippet, "channelTitle");
    video.published = text(objectAt(item, "contentDetails"), "videoPublishedAt");
    if (video.published.isEmpty())
        video.published = text(snippet, "publishedAt");
    video.thumbnail = defaultThumbnail(snippet);
    return video;
}

// search.list sends its titles HTML-escaped ("YouTube&#39;s API"); the other lists do not.
QString withoutHtmlEscapes(const QString &escaped)
{
    if (!escaped.contains(QLatin1Char('&')))
        return escaped;
    static const QList<QPair<QLatin1String, QChar>> named{
        {QLatin1String("amp"), QLatin1Char('&')}, {QLatin1String("lt"), QLatin1Char('<')},
        {QLatin1String("gt"), QLatin1Char('>')}, {QLatin1String("quot"), QLatin1Char('"')},
        {QLatin1String("apos"), QLatin1Char('\'')}};
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const qsizetype end = escaped.at(i) == QLatin1Char('&') ? escaped.indexOf(QLatin1Char(';'), i) : -1;
        if (end > i + 1 && end - i <= 10) {
            const QStringView name = QStringView(escaped).mid(i + 1, end - i - 1);
            char32_t code = 0;
            bool ok = false;
            if (name.startsWith(u"#x") || name.startsWith(u"#X"))
                code = name.mid(2).toUInt(&ok, 16);
            else if (name.startsWith(u"#"))
                code = name.mid(1).toUInt(&ok, 10);
            else
                for (const auto &[entity, character] : named) {
                    if (name == entity) {
                        code = character.unicode();
                        ok = true;
                    }
                }
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                out += QString::fromUcs4(&code, 1);
                i = end;
                continue;
            }
        }
        out += escaped.at(i);
    }
    return out;
}

std::optional<YouTubeVideo> searchItem(const QJsonObject &item)
{
    const QJsonObject id = objectAt(item, "id");
    const QString videoId = text(id, "videoId");
    if (videoId.isEmpty())
        return std::nullopt; // a channel or playlist result
    const QJsonObject snippet = objectAt(item, "snippet");
    return YouTubeVideo{videoId, withoutHtmlEscapes(text(snippet, "title")),
                        withoutHtmlEscapes(text(snippet, "channelTitle")), text(snippet, "publishedAt"),
                        defaultThumbnail(snippet), {}};
}

std::optional<YouTubeVideo> videoItem(const QJsonObject &item)
{
    const QString videoId = text(item, "id");
    if (videoId.isEmpty())
        return std::nullopt;
    const QJsonObject snippet = objectAt(item, "snippet");
    return YouTubeVideo{videoId, text(snippet, "title"), text(snippet, "channelTitle"), text(snippet, "publishedAt"),
                        defaultThumbnail(snippet), text(objectAt(item, "contentDetails"), "duration")};
}

std::optional<VideoPage> pageOf(const QByteArray &body, std::optional<YouTubeVideo> (*read)(const QJsonObject &))
{
    const std::optional<QJsonObject> reply = listReply(body);
    if (!reply)
        return std::nullopt;
    return VideoPage{itemsOf<YouTubeVideo>(*reply, read), text(*reply, "nextPageToken")};
}

} // namespace

QVariantMap videoRecordOf(const YouTubeVideo &video)
{
    return {{QStringLiteral("videoID"), video.videoId},     {QStringLiteral("title"), video.title},
            {QStringLiteral("author"), video.author},       {QStringLiteral("published"), video.published},
            {QStringLiteral("thumbnail"), video.thumbnail}, {QStringLiteral("duration"), video.duration}};
}

QVariantMap playlistRecordOf(const YouTubePlaylist &playlist)
{
    return {{QStringLiteral("playlistId"), playlist.playlistId},
            {QStringLiteral("title"), playlist.title},
            {QStringLiteral("thumbnail"), playlist.thumbnail}};
}

std::optional<AtomFeed> readAtomFeed(const QByteArray &body)
{
    // Read through the app's one parse, which refuses text before the root (a capture with the
    // HTTP status line first); white space before the declaration is fine (one old capture).
    const platform::xml::Document document = platform::xml::Document::parse(body);
    if (!document.isValid())
        return std::nullopt;
    const pugi::xml_node feed = document.root().raw();
    if (!is(feed, AtomNs, "feed"))
        return std::nullopt;
    AtomFeed result;
    result.channelId = withChannelPrefix(childTextOf(feed, YtNs, "channelId"));
    result.playlistId = childTextOf(feed, YtNs, "playlistId");
    result.title = childTextOf(feed, AtomNs, "title");
    result.author = childTextOf(childOf(feed, AtomNs, "author"), AtomNs, "name");
    for (pugi::xml_node child = feed.first_child(); child; child = child.next_sibling()) {
        if (!is(child, AtomNs, "entry"))
            continue;
        YouTubeVideo video = atomEntry(child);
        if (!video.videoId.isEmpty())
            result.videos.append(video);
        if (result.channelId.isEmpty())
            result.channelId = childTextOf(child, YtNs, "channelId");
    }
    return result;
}

YouTubeProblem feedProblem(const HttpReply &reply)
{
    if (!reply.transportOk)
        return YouTubeProblem::NoConnection;
    // A bad id and an outage both answer 404 with an HTML page.
    if (!reply.succeeded()) {
        switch (reply.status) {
        case 404: return YouTubeProblem::FeedNotFound;
        case 429: return YouTubeProblem::RateLimited;
        default: return YouTubeProblem::Unavailable;
        }
    }
    const QByteArray type = reply.contentType.toLower();
    if (!type.isEmpty() && !type.contains("xml"))
        return YouTubeProblem::Unavailable;
    return readAtomFeed(reply.body) ? YouTubeProblem::None : YouTubeProblem::Unavailable;
}

std::optional<QString> readCanonicalChannelId(const QByteArray &page)
{
    // The body holds links of its own (and script text that may quote one): only the head counts.
    const qsizetype headEnd = page.indexOf("</head>");
    const QString head = QString::fromUtf8(headEnd < 0 ? page : page.left(headEnd));
    static const QRegularExpression linkTag(QStringLiteral("<link\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression canonical(QStringLiteral("\\srel\\s*=\\s*([\"']?)canonical\\1[\\s/>]"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral("\\shref\\s*=\\s*([\"'])([^\"']*)\\1"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression channelPath(QStringLiteral("^/channel/(UC[A-Za-z0-9_-]{22})/?$"));
    for (QRegularExpressionMatchIterator links = linkTag.globalMatch(head); links.hasNext();) {
        const QString tag = links.next().captured(0);
        if (!canonical.match(tag).hasMatch())
            continue;
        const QUrl url(href.match(tag).captured(2).replace(QLatin1String("&amp;"), QLatin1String("&")));
        const QString host = url.host().toLower();
        const QRegularExpressionMatch id = channelPath.match(url.path());
        if (!id.hasMatch() || !(host == QLatin1String("www.youtube.com") || host == QLatin1String("youtube.com")
                                || host == QLatin1String("m.youtube.com")))
            return std::nullopt;
        return id.captured(1);
    }
    return std::nullopt;
}

YouTubeProblem channelPageProblem(const HttpReply &reply)
{
    if (!reply.transportOk)
        return YouTubeProblem::NoConnection;
    switch (reply.status) {
    case 404:
    case 410: return YouTubeProblem::NotFound;
    case 429: return YouTubeProblem::RateLimited;
    default: break;
    }
    if (!reply.succeeded())
        return YouTubeProblem::Unavailable;
    return readCanonicalChannelId(reply.body) ? YouTubeProblem::None : YouTubeProblem::NotFound;
}

std::optional<YouTubeVideo> readOEmbed(const QByteArray &body)
{
    const std::optional<QJsonObject> object = jsonObject(body);
    if (!object)
        return std::nullopt;
    YouTubeVideo video;
    video.title = text(*object, "title");
    video.author = text(*object, "author_name");
    video.thumbnail = text(*object, "thumbnail_url");
    if (video.title.isEmpty() || !object->value(QLatin1String("author_name")).isString())
        return std::nullopt;
    return video;
}

YouTubeProblem apiProblem(const HttpReply &reply)
{
    if (reply.succeeded())
        return YouTubeProblem::None;
    if (!reply.transportOk)
        return YouTubeProblem::NoConnection;
    if (reply.status == 429)
        return YouTubeProblem::RateLimited;
    const std::optional<QJsonObject> object = jsonObject(reply.body);
    const QJsonObject error = object ? objectAt(*object, "error") : QJsonObject();
    QStringList reasons;
    for (const QJsonValue &entry : error.value(QLatin1String("errors")).toArray())
        reasons.append(entry.toObject().value(QLatin1String("reason")).toString());
    for (const QJsonValue &entry : error.value(QLatin1String("details")).toArray())
        reasons.append(entry.toObject().value(QLatin1String("reason")).toString());
    if (reasons.contains(QLatin1String("quotaExceeded")) || reasons.contains(QLatin1String("dailyLimitExceeded")))
        return YouTubeProblem::QuotaExceeded;
    if (reasons.contains(QLatin1String("keyInvalid")) || reasons.contains(QLatin1String("API_KEY_INVALID")))
        return YouTubeProblem::KeyRefused;
    if (reasons.contains(QLatin1String("accessNotConfigured")) || reasons.contains(QLatin1String("SERVICE_DISABLED")))
        return YouTubeProblem::ApiNotEnabled;
    if (reasons.contains(QLatin1String("rateLimitExceeded")) || reasons.contains(QLatin1String("userRateLimitExceeded")))
        return YouTubeProblem::RateLimited;
    // An unknown, private or deleted playlist or channel: asking again will not find it.
    if (reasons.contains(QLatin1String("playlistNotFound")) || reasons.contains(QLatin1String("channelNotFound")))
        return YouTubeProblem::NotFound;
    return YouTubeProblem::Unavailable;
}

std::optional<VideoPage> readPlaylistItems(const QByteArray &body)
{
    return pageOf(body, &playlistItem);
}

std::optional<VideoPage> readSearch(const QByteArray &body)
{
    return pageOf(body, &searchItem);
}

std::optional<QList<YouTubeVideo>> readVideos(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = listReply(body);
    if (!reply)
        return std::nullopt;
    return itemsOf<YouTubeVideo>(*reply, &videoItem);
}

std::optional<QList<YouTubeChannel>> readChannels(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = listReply(body);
    if (!reply)
        return std::nullopt;
    return itemsOf<YouTubeChannel>(*reply, [](const QJsonObject &item) -> std::optional<YouTubeChannel> {
        const QString id = text(item, "id");
        if (id.isEmpty())
            return std::nullopt;
        const QJsonObject snippet = objectAt(item, "snippet");
        return YouTubeChannel{id, text(snippet, "title"), defaultThumbnail(snippet),
                              text(objectAt(objectAt(item, "contentDetails"), "relatedPlaylists"), "uploads")};
    });
}

std::optional<QList<YouTubePlaylist>> readPlaylists(const QByteArray &body)
{
    std::optional<PlaylistPage> page = readPlaylistPage(body);
    if (!page)
        return std::nullopt;
    return std::move(page->playlists);
}

std::optional<PlaylistPage> readPlaylistPage(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = listReply(body);
    if (!reply)
        return std::nullopt;
    return PlaylistPage{itemsOf<YouTubePlaylist>(*reply, [](const QJsonObject &item) -> std::optional<YouTubePlaylist> {
                            const QString id = text(item, "id");
                            if (id.isEmpty())
                                return std::nullopt;
                            const QJsonObject snippet = objectAt(item, "snippet");
                            return YouTubePlaylist{id, text(snippet, "title"), defaultThumbnail(snippet)};
                        }),
                        text(*reply, "nextPageToken")};
}

QList<YouTubeVideo> readGDataUploads(const platform::xml::Node &feed)
{
    QList<YouTubeVideo> videos;
    for (const platform::xml::Node &entry : feed.children(u"entry")) {
        videos.append({videoIdFromUploadId(entry.childText(u"id")), entry.childText(u"title"),
                       entry.child(u"author").childText(u"name"), entry.childText(u"published"),
                       entry.child(u"group").child(u"thumbnail").attribute(u"url"), {}});
    }
    return videos;
}

QList<YouTubeVideo> readGDataPlaylistPage(const platform::xml::Node &feed)
{
    QList<YouTubeVideo> videos;
    for (const platform::xml::Node &entry : feed.children(u"entry")) {
        const QString thumbnail = entry.child(u"group").child(u"thumbnail").attribute(u"url");
        videos.append({videoIdFromThumbnailUrl(thumbnail), entry.childText(u"title"),
                       entry.child(u"author").childText(u"name"), entry.childText(u"published"), thumbnail, {}});
    }
    return videos;
}

QList<YouTubeVideo> readGDataVideoFeed(const platform::xml::Node &feed)
{
    QList<YouTubeVideo> videos;
    for (const platform::xml::Node &entry : feed.children(u"entry")) {
        const platform::xml::Node group = entry.child(u"group");
        videos.append({group.childText(u"videoid"), entry.childText(u"title"), entry.child(u"author").childText(u"name"),
                       entry.childText(u"published"), group.child(u"thumbnail").attribute(u"url"), {}});
    }
    return videos;
}

QList<YouTubePlaylist> readGDataUserPlaylists(const platform::xml::Node &feed)
{
    QList<YouTubePlaylist> playlists;
    for (const platform::xml::Node &entry : feed.children(u"entry")) {
        playlists.append({entry.childText(u"playlistId"), entry.childText(u"title"),
                          entry.child(u"group").child(u"thumbnail").attribute(u"url")});
    }
    return playlists;
}

} // namespace services
