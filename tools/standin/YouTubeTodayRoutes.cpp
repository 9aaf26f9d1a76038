#include "tools/standin/YouTubeTodayRoutes.h"

#include <QUrl>
#include <QUrlQuery>

#include "tools/standin/Content.h"

namespace standin {

namespace {

constexpr auto JsonType = "application/json; charset=UTF-8";
constexpr auto FeedType = "text/xml; charset=UTF-8";

// What YouTube answers for an unknown feed id and during its outages alike.
const char GoogleNotFoundPage[] = "<!DOCTYPE html>\n<html lang=en>\n  <meta charset=utf-8>\n"
                                  "  <title>Error 404 (Not Found)!!1</title>\n"
                                  "  <p><b>404.</b> <ins>That\xe2\x80\x99s an error.</ins>\n"
                                  "  <p>The requested URL was not found on this server.  "
                                  "<ins>That\xe2\x80\x99s all we know.</ins>\n";

// YouTube's answer to a page it does not have (an unknown handle), in short.
const char YouTubeNotFoundPage[] = "<!DOCTYPE html><html lang=\"en\" dir=\"ltr\"><head>"
                                   "<title>404 Not Found</title></head><body>"
                                   "<p>This page isn't available. Sorry about that.</p></body></html>\n";

// The consent page's gist: what it asks, and the two answers, as forms posting elsewhere.
const char ConsentPage[] = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                           "<title>Before you continue to YouTube</title></head><body>"
                           "<h1>Before you continue to YouTube</h1>"
                           "<p>We use cookies and data to deliver and maintain Google services.</p>"
                           "<form action=\"/save\" method=\"POST\"><button>Reject all</button></form>"
                           "<form action=\"/save\" method=\"POST\"><button>Accept all</button></form>"
                           "</body></html>\n";

// The Data API's answer to a call without a key (its current form).
const char MissingKeyReply[] = R"({
  "error": {
    "code": 400,
    "message": "API key not valid. Please pass a valid API key.",
    "errors": [{"message": "API key not valid. Please pass a valid API key.", "domain": "global", "reason": "badRequest"}],
    "status": "INVALID_ARGUMENT",
    "details": [{"@type": "type.googleapis.com/google.rpc.ErrorInfo", "reason": "API_KEY_INVALID", "domain": "googleapis.com"}]
  }
}
)";

QByteArray emptyList(const char *kind)
{
    return QByteArray(R"({"kind": "youtube#)") + kind
        + R"(", "etag": "standin", "pageInfo": {"totalResults": 0, "resultsPerPage": 0}, "items": []})" + "\n";
}

const char PlaylistNotFoundReply[] = R"({"error": {"code": 404, "message": "The playlist identified with the request's <code>playlistId</code> parameter cannot be found.", "errors": [{"message": "The playlist identified with the request's <code>playlistId</code> parameter cannot be found.", "domain": "youtube.playlistItem", "reason": "playlistNotFound", "location": "playlistId", "locationType": "parameter"}]}}
)";

struct TodayQuery
{
    QList<QPair<QString, QString>> items;
    QString value(const char *key) const
    {
        for (const auto &item : items) {
            if (item.first == QLatin1String(key))
                return item.second;
        }
        return {};
    }
    bool has(const char *key) const
    {
        for (const auto &item : items) {
            if (item.first == QLatin1String(key))
                return true;
        }
        return false;
    }
};

TodayQuery parse(const QByteArray &raw)
{
    TodayQuery query;
    for (const QByteArray &pair : raw.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        QByteArray key = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        query.items.append({QString::fromUtf8(percentDecode(key)), QString::fromUtf8(percentDecode(value))});
    }
    return query;
}

Route answerMissing(Route route, int status, const QByteArray &body, const char *type)
{
    route.missingStatus = status;
    route.missingBody = body;
    route.missingType = type;
    return route;
}

Route fileRoute(const char *operation, const QString &folder, const QString &name, const char *suffix,
                const char *type)
{
    Route route;
    route.operation = QLatin1String(operation);
    route.contentType = type;
    if (!isSafeName(name)) {
        route.refused = true;
        return route;
    }
    route.file = folder + QLatin1Char('/') + name + QLatin1String(suffix);
    return route;
}

Route feedRoute(const TodayQuery &query)
{
    static const QList<QPair<const char *, const char *>> kinds{
        {"channel_id", "channel"}, {"playlist_id", "playlist"}, {"user", "user"}};
    for (const auto &[key, folder] : kinds) {
        if (query.has(key)) {
            Route route = fileRoute("ytFeed", QStringLiteral("youtube-today/feeds/") + QLatin1String(folder),
                                    query.value(key), ".xml", FeedType);
            return answerMissing(route, 404, GoogleNotFoundPage, "text/html; charset=UTF-8");
        }
    }
    Route route;
    route.operation = QStringLiteral("ytFeed");
    return answerMissing(route, 404, GoogleNotFoundPage, "text/html; charset=UTF-8");
}

// A channel's page by handle ("/@NAME") or custom name ("/c/NAME"); an unknown one answers
// YouTube's own 404 page.
Route channelPageRoute(const QString &name)
{
    Route route = fileRoute("ytChannelPage", QStringLiteral("youtube-today/channel-pages"), name, ".html",
                            "text/html; charset=utf-8");
    route.consentWall = true;
    return answerMissing(route, 404, YouTubeNotFoundPage, "text/html; charset=utf-8");
}

Route oEmbedRoute(const TodayQuery &query)
{
    // url=https://www.youtube.com/watch?v=ID: the file is named by the video id.
    const QUrlQuery watch(QUrl(query.value("url")).query());
    Route route = fileRoute("ytOEmbed", QStringLiteral("youtube-today/oembed"),
                            watch.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded), ".json", JsonType);
    return answerMissing(route, 404, "Not Found", "text/html; charset=utf-8");
}

// A name in a file name: the page token after a dot, when there is one.
QString paged(const QString &name, const TodayQuery &query)
{
    const QString token = query.value("pageToken");
    return token.isEmpty() ? name : name + QLatin1Char('.') + token;
}

Route apiRoute(const QString &resource, const TodayQuery &query)
{
    const QString api = QStringLiteral("youtube-today/api/");
    Route route;
    if (resource == QLatin1String("channels")) {
        QString name;
        if (query.has("forHandle"))
            name = QStringLiteral("handle_") + query.value("forHandle").remove(QLatin1Char('@'));
        else if (query.has("forUsername"))
            name = QStringLiteral("user_") + query.value("forUsername");
        else
            name = QStringLiteral("id_") + query.value("id");
        route = answerMissing(fileRoute("ytApiChannels", api + QStringLiteral("channels"), name, ".json", JsonType),
                              200, emptyList("channelListResponse"), JsonType);
    } else if (resource == QLatin1String("playlistItems")) {
        route = answerMissing(fileRoute("ytApiPlaylistItems", api + QStringLiteral("playlistItems"),
                                        paged(query.value("playlistId"), query), ".json", JsonType),
                              404, PlaylistNotFoundReply, JsonType);
    } else if (resource == QLatin1String("playlists")) {
        const QString name = query.has("channelId") ? paged(QStringLiteral("channel_") + query.value("channelId"), query)
                                                    : QStringLiteral("id_") + query.value("id");
        route = answerMissing(fileRoute("ytApiPlaylists", api + QStringLiteral("playlists"), name, ".json", JsonType),
                              200, emptyList("playlistListResponse"), JsonType);
    } else if (resource == QLatin1String("videos")) {
        route = answerMissing(fileRoute("ytApiVideos", api + QStringLiteral("videos"), query.value("id"), ".json",
                                        JsonType),
                              200, emptyList("videoListResponse"), JsonType);
    } else if (resource == QLatin1String("search")) {
        route = answerMissing(fileRoute("ytApiSearch", api + QStringLiteral("search"),
                                        paged(QStringLiteral("results"), query), ".json", JsonType),
                              200, emptyList("searchListResponse"), JsonType);
    } else {
        route.operation = QStringLiteral("ytApi");
        route.refused = true;
        return route;
    }
    // Every call needs a key; any non-empty one will do here.
    if (query.value("key").isEmpty()) {
        route.file.clear();
        route = answerMissing(route, 400, MissingKeyReply, JsonType);
    }
    return route;
}

} // namespace

std::optional<Route> youTubeTodayRoute(const QStringList &segments, const QByteArray &rawQuery)
{
    if (segments == QStringList{QStringLiteral("feeds"), QStringLiteral("videos.xml")})
        return feedRoute(parse(rawQuery));
    if (segments == QStringList{QStringLiteral("oembed")})
        return oEmbedRoute(parse(rawQuery));
    if (segments.size() == 3 && segments.at(0) == QLatin1String("youtube") && segments.at(1) == QLatin1String("v3"))
        return apiRoute(segments.at(2), parse(rawQuery));
    if (segments.size() == 1 && segments.constFirst().startsWith(QLatin1Char('@')))
        return channelPageRoute(QStringLiteral("handle_") + segments.constFirst().mid(1));
    if (segments.size() == 2 && segments.constFirst() == QLatin1String("c"))
        return channelPageRoute(QStringLiteral("c_") + segments.at(1));
    if (segments == QStringList{QStringLiteral("m")}) {
        Route route;
        route.operation = QStringLiteral("ytConsent");
        return answerMissing(route, 200, ConsentPage, "text/html; charset=utf-8");
    }
    return std::nullopt;
}

bool carriesConsentCookie(const QByteArray &cookieHeader)
{
    for (const QByteArray &cookie : cookieHeader.split(';')) {
        const QByteArray pair = cookie.trimmed();
        if (pair.startsWith("SOCS=") && pair.size() > 5)
            return true;
    }
    return false;
}

QByteArray consentRedirect(const QByteArray &hostAndPort, quint16 port, const QByteArray &target)
{
    const QByteArray asked = "http://" + hostAndPort + target;
    return "http://localhost:" + QByteArray::number(port) + "/m?continue=" + QUrl::toPercentEncoding(asked)
        + "&gl=DE&m=0&pc=yt&cm=2&hl=en&src=1";
}

QByteArray prepareJson(QByteArray body, const QByteArray &hostAndPort, bool rewritePictureHosts)
{
    body = prepareXml(std::move(body), hostAndPort, rewritePictureHosts);
    if (rewritePictureHosts) {
        body.replace("https://yt3.ggpht.com", "http://" + hostAndPort);
        body.replace("http://yt3.ggpht.com", "http://" + hostAndPort);
    }
    return body;
}

} // namespace standin
