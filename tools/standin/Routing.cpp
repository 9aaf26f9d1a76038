#include "tools/standin/Routing.h"

#include "tools/standin/Content.h"
#include "tools/standin/YouTubeTodayRoutes.h"

#include <QByteArrayList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <optional>

namespace standin {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Query
{
    QList<QPair<QByteArray, QString>> items;

    // Keys compare case-insensitively, as Steam's do.
    QString value(const char *key) const
    {
        for (const auto &item : items) {
            if (item.first.compare(key, Qt::CaseInsensitive) == 0)
                return item.second;
        }
        return {};
    }
    int number(const char *key) const
    {
        bool ok = false;
        const int n = value(key).toInt(&ok);
        return ok && n > 0 ? n : 0;
    }
};

Query parseQuery(const QByteArray &raw)
{
    Query query;
    for (const QByteArray &pair : raw.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = percentDecode(equals < 0 ? pair : pair.left(equals));
        const QByteArray value = equals < 0 ? QByteArray() : percentDecode(pair.mid(equals + 1));
        query.items.append({key, QString::fromUtf8(value)});
    }
    return query;
}

bool matches(const QStringList &segments, std::initializer_list<const char *> pattern)
{
    // nullptr in the pattern stands for any one segment (a name).
    if (segments.size() != qsizetype(pattern.size()))
        return false;
    qsizetype i = 0;
    for (const char *piece : pattern) {
        if (piece && segments.at(i) != QLatin1String(piece))
            return false;
        ++i;
    }
    return true;
}

Route named(const char *operation, const QString &folder, const QString &name)
{
    Route route;
    route.operation = QLatin1String(operation);
    if (!isSafeName(name)) {
        route.refused = true;
        return route;
    }
    route.file = folder + QLatin1Char('/') + name + QStringLiteral(".xml");
    route.defaultFile = folder + QStringLiteral("/_default.xml");
    return route;
}

Route fixed(const char *operation, const char *file)
{
    Route route;
    route.operation = QLatin1String(operation);
    route.file = QLatin1String(file);
    return route;
}

Route paged(Route route, const Query &query)
{
    route.startIndex = query.number("start-index");
    route.maxResults = query.number("max-results");
    return route;
}

Route newsFile(const QString &feeds)
{
    if (feeds == QLatin1String("steam_updates"))
        return fixed("news", "steam/news-updates.xml");
    // Today's announcements alone: their bodies are BBCode.
    if (feeds == QLatin1String("steam_community_announcements"))
        return fixed("news", "steam/news-announcements.xml");
    return fixed("news", "steam/news.xml");
}

Route newsFeed(const Query &query)
{
    Route route = newsFile(query.value("feeds"));
    route.newsTag = query.value("tags");
    return route;
}

// The spans of every `<name>...</name>` element in `xml`, outermost only, in order.
struct Span { qsizetype begin; qsizetype end; };
QList<Span> elementSpans(const QByteArray &xml, const QByteArray &name)
{
    const QByteArray open = '<' + name;
    const QByteArray close = "</" + name + '>';
    QList<Span> spans;
    qsizetype from = 0;
    while (true) {
        qsizetype begin = xml.indexOf(open, from);
        while (begin >= 0 && begin + open.size() < xml.size()) {
            const char next = xml.at(begin + open.size());
            if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/')
                break;
            begin = xml.indexOf(open, begin + open.size());
        }
        if (begin < 0 || begin + open.size() >= xml.size())
            break;
        const qsizetype end = xml.indexOf(close, begin);
        if (end < 0)
            break;
        spans.append({begin, end + close.size()});
        from = end + close.size();
    }
    return spans;
}

bool hasTag(const QByteArray &newsItem, const QByteArray &tag)
{
    for (const Span &tags : elementSpans(newsItem, "tags")) {
        const QByteArray list = newsItem.mid(tags.begin, tags.end - tags.begin);
        for (const Span &one : elementSpans(list, "tag")) {
            const QByteArray element = list.mid(one.begin, one.end - one.begin);
            const qsizetype textBegin = element.indexOf('>') + 1;
            const qsizetype textEnd = element.lastIndexOf('<');
            if (textBegin > 0 && textEnd >= textBegin && element.mid(textBegin, textEnd - textBegin).trimmed() == tag)
                return true;
        }
    }
    return false;
}

// Today's game announcements as RSS 2.0, /games/NAME/rss/ (the blog of today's forms).
Route communityGameFeed(const QStringList &segments)
{
    if (!matches(segments, {"games", nullptr, "rss"}))
        return {};
    return named("gameRss", QStringLiteral("community/games"), segments.at(1));
}

bool isPicturePath(const QStringList &segments)
{
    if (segments.isEmpty())
        return false;
    if (segments.constFirst() == QLatin1String("images"))
        return true;
    // yt3.ggpht.com's channel pictures: "/ytc/TOKEN=s88-c-k-…", or "/TOKEN=s88-c-k-…", no suffix.
    static const QRegularExpression sizedPicture(QStringLiteral("=s[0-9]+(-[A-Za-z0-9]+)*$"));
    if ((segments.constFirst() == QLatin1String("ytc") && segments.size() == 2) || segments.size() == 1) {
        if (sizedPicture.match(segments.constLast()).hasMatch())
            return true;
    }
    const QString last = segments.constLast().toLower();
    return last.endsWith(QLatin1String(".jpg")) || last.endsWith(QLatin1String(".jpeg"))
        || last.endsWith(QLatin1String(".png")) || last.endsWith(QLatin1String(".gif"));
}

Route otherPath(const QStringList &segments)
{
    Route route;
    route.operation = QStringLiteral("rss");
    if (segments.isEmpty()) {
        route.refused = true;
        return route;
    }
    for (const QString &segment : segments) {
        if (!isSafeName(segment)) {
            route.refused = true;
            return route;
        }
    }
    route.file = QStringLiteral("rss/") + segments.join(QLatin1Char('/')) + QStringLiteral(".xml");
    return route;
}

// Today's community inventory: the first page from "ID.json", the page that starts after asset
// A from "ID/A.json".
std::optional<Route> communityInventoryRoute(const QStringList &segments, const Query &query)
{
    if (matches(segments, {"economy", "image", nullptr}) || matches(segments, {"economy", "image", nullptr, nullptr})) {
        Route route;
        route.operation = QStringLiteral("image");
        route.name = segments.join(QLatin1Char('/'));
        return route;
    }
    if (!matches(segments, {"inventory", nullptr, "730", "2"}))
        return std::nullopt;
    Route route;
    route.operation = QStringLiteral("inventory");
    const QString player = segments.at(1);
    const QString start = query.value("start_assetid");
    const bool hasStart = std::any_of(query.items.begin(), query.items.end(),
                                      [](const auto &item) { return item.first == "start_assetid"; });
    if (!isSafeName(player) || (hasStart && !isSafeName(start))) {
        route.refused = true;
        return route;
    }
    route.name = player;
    route.inventoryStart = hasStart ? start : QString();
    route.file = QStringLiteral("community/inventory/") + player
        + (hasStart ? QLatin1Char('/') + start : QString()) + QStringLiteral(".json");
    const bool hasCount = std::any_of(query.items.begin(), query.items.end(),
                                      [](const auto &item) { return item.first == "count"; });
    if (hasCount) {
        bool ok = false;
        const int count = query.value("count").toInt(&ok);
        route.inventoryCount = ok && count >= 0 ? count : INT_MAX;
    }
    return route;
}

// Today's item catalogue, one JSON file each, as GitHub Pages serves it: a file that is not
// there is its 404 page in HTML.
std::optional<Route> itemCatalogueRoute(const QStringList &segments)
{
    if (!matches(segments, {"CSGO-API", "api", "en", nullptr}))
        return std::nullopt;
    Route route;
    route.operation = QStringLiteral("catalogue");
    route.contentType = "application/json; charset=utf-8";
    route.missingStatus = 404;
    route.missingBody = gitHubPagesNotFoundPage();
    route.missingType = "text/html; charset=utf-8";
    const QString file = segments.at(3);
    if (isSafeName(file) && file.endsWith(QLatin1String(".json")))
        route.file = QStringLiteral("catalogue/") + file;
    return route;
}

} // namespace

QByteArray percentDecode(const QByteArray &encoded)
{
    QByteArray out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '%' && i + 2 < encoded.size()) {
            const int high = hexValue(encoded.at(i + 1));
            const int low = hexValue(encoded.at(i + 2));
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

bool isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

Route routeFor(const QByteArray &target)
{
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    const Query query = parseQuery(question < 0 ? QByteArray() : target.mid(question + 1));

    if (!rawPath.startsWith('/')) {
        Route route;
        route.operation = QStringLiteral("rss");
        route.refused = true;
        return route;
    }
    // Split before decoding, so an encoded "/" stays inside its segment.
    QByteArrayList rawSegments = rawPath.mid(1).split('/');
    if (rawSegments.size() > 1 && rawSegments.constLast().isEmpty())
        rawSegments.removeLast(); // one trailing slash: the API paths are asked for both ways
    QStringList s;
    for (const QByteArray &raw : std::as_const(rawSegments))
        s.append(QString::fromUtf8(percentDecode(raw)));
    if (s.size() == 1 && s.constFirst().isEmpty())
        s.clear();

    if (matches(s, {"ISteamUserStats", "GetUserStatsForGame", "v2"}))
        return named("playerStats", QStringLiteral("steam/stats"), query.value("SteamID"));
    if (matches(s, {"IEconItems_730", "GetSchema", "v0002"}))
        return fixed("itemSchema", "steam/schema.xml");
    if (matches(s, {"IEconItems_730", "GetPlayerItems", "v0001"}))
        return named("playerItems", QStringLiteral("steam/items"), query.value("SteamID"));
    if (matches(s, {"ISteamNews", "GetNewsForApp", "v0002"}))
        return newsFeed(query);
    if (matches(s, {"id", nullptr}))
        return named("profile", QStringLiteral("community/profiles"), s.at(1));
    if (matches(s, {"profiles", nullptr}))
        return named("profileById", QStringLiteral("community/steamids"), s.at(1));
    if (matches(s, {"gid", nullptr, "memberslistxml"}))
        return named("groupDetails", QStringLiteral("community/gid"), s.at(1));
    if (matches(s, {"profiles", nullptr, "stats", "CS:S"}))
        return named("cssStats", QStringLiteral("community/css"), s.at(1));
    if (matches(s, {"groups", nullptr, "rss"}))
        return named("groupEvents", QStringLiteral("community/groups"), s.at(1));
    if (const Route route = communityGameFeed(s); !route.operation.isEmpty())
        return route;
    if (matches(s, {"feeds", "api", "playlists", nullptr}))
        return paged(named("ytPlaylist", QStringLiteral("youtube/playlist"), s.at(3)), query);
    if (matches(s, {"feeds", "api", "users", nullptr}))
        return named("ytUser", QStringLiteral("youtube/users"), s.at(3));
    if (matches(s, {"feeds", "api", "users", nullptr, "uploads"}))
        return paged(named("ytUploads", QStringLiteral("youtube/uploads"), s.at(3)), query);
    if (matches(s, {"feeds", "api", "users", nullptr, "playlists"}))
        return paged(named("ytUserPlaylists", QStringLiteral("youtube/playlists"), s.at(3)), query);
    if (matches(s, {"feeds", "api", "videos"}))
        return paged(fixed("ytSearch", "youtube/search.xml"), query);
    if (matches(s, {"feeds", "api", "videos", nullptr}))
        return named("ytVideo", QStringLiteral("youtube/videos"), s.at(3));
    if (std::optional<Route> catalogue = itemCatalogueRoute(s))
        return *catalogue;
    if (std::optional<Route> inventory = communityInventoryRoute(s, query))
        return *inventory;
    if (std::optional<Route> today = youTubeTodayRoute(s, question < 0 ? QByteArray() : target.mid(question + 1)))
        return *today;
    if (matches(s, {"embed", nullptr})) {
        Route route;
        route.operation = QStringLiteral("embed");
        route.name = s.at(1);
        return route;
    }
    if (isPicturePath(s)) {
        Route route;
        route.operation = QStringLiteral("image");
        route.name = s.join(QLatin1Char('/'));
        return route;
    }
    return otherPath(s);
}

QByteArray sliceEntries(const QByteArray &feed, int startIndex, int maxResults)
{
    const QList<Span> entries = elementSpans(feed, "entry");
    if (entries.isEmpty())
        return feed;

    const qsizetype first = qMax(startIndex, 1) - 1;
    const qsizetype last = maxResults > 0 ? qMin(entries.size(), first + maxResults) : entries.size();
    QByteArray out = feed.left(entries.constFirst().begin);
    for (qsizetype i = first; i < last; ++i) {
        if (i > first)
            out += "\n  ";
        out += feed.mid(entries.at(i).begin, entries.at(i).end - entries.at(i).begin);
    }
    out += feed.mid(entries.constLast().end);
    return out;
}

QByteArray keepNewsTagged(const QByteArray &news, const QString &tag)
{
    const QList<Span> items = elementSpans(news, "newsitem");
    if (items.isEmpty())
        return news;
    QByteArray escaped = tag.toUtf8();
    escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    QByteArray out = news.left(items.constFirst().begin);
    int kept = 0;
    for (const Span &item : items) {
        const QByteArray element = news.mid(item.begin, item.end - item.begin);
        if (!hasTag(element, escaped))
            continue;
        if (kept > 0)
            out += "\n\t\t";
        out += element;
        ++kept;
    }
    QByteArray rest = news.mid(items.constLast().end);
    const QList<Span> counts = elementSpans(rest, "count");
    if (!counts.isEmpty())
        rest.replace(counts.constFirst().begin, counts.constFirst().end - counts.constFirst().begin,
                     "<count>" + QByteArray::number(kept) + "</count>");
    return out + rest;
}

} // namespace standin
