#include "services/YouTubeAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace services {

namespace {

// A pasted address, split: its host (lower case; empty for a bare path), its decoded path
// segments without empty ones, and its query.
struct Address
{
    QString host;
    QStringList path;
    QUrlQuery query;
};

bool isIdText(const QString &text)
{
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return id.match(text).hasMatch();
}

bool isChannelId(const QString &text)
{
    static const QRegularExpression channelId(QStringLiteral("^UC[A-Za-z0-9_-]{22}$"));
    return channelId.match(text).hasMatch();
}

// Handles take letters and digits of any script, "_", "-" and ".", 3 to 30 of them.
bool isHandle(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')) || text.size() < 4 || text.size() > 31)
        return false;
    for (const QChar c : QStringView(text).mid(1)) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

// Legacy user names and custom names: letters and digits, "_" and "-".
bool isName(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isYouTubeHost(const QString &host)
{
    return host == QLatin1String("youtube.com") || host == QLatin1String("www.youtube.com")
        || host == QLatin1String("m.youtube.com");
}

bool isShortHost(const QString &host)
{
    return host == QLatin1String("youtu.be") || host == QLatin1String("www.youtu.be");
}

// Whether the text is meant as an address rather than a bare id or name.
bool looksLikeAddress(const QString &text)
{
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char(':')) || text.contains(QLatin1Char('?'));
}

std::optional<Address> readAddress(const QString &text)
{
    QString rest = text;
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (rest.startsWith(scheme, Qt::CaseInsensitive)) {
            rest = rest.mid(scheme.size());
            break;
        }
    }
    // Any other scheme (javascript:, file:) or a port or user part names no page of YouTube's.
    static const QRegularExpression hostEnd(QStringLiteral("[/?#]"));
    const qsizetype pathStart = rest.indexOf(hostEnd);
    Address address;
    address.host = (pathStart < 0 ? rest : rest.left(pathStart)).toLower();
    if (address.host.isEmpty() ? !rest.startsWith(QLatin1Char('/')) : !isYouTubeHost(address.host) && !isShortHost(address.host))
        return std::nullopt;
    if (pathStart < 0)
        return std::nullopt;
    rest = rest.mid(pathStart);
    const qsizetype fragment = rest.indexOf(QLatin1Char('#'));
    if (fragment >= 0)
        rest.truncate(fragment);
    const qsizetype queryStart = rest.indexOf(QLatin1Char('?'));
    if (queryStart >= 0) {
        address.query = QUrlQuery(rest.mid(queryStart + 1));
        rest.truncate(queryStart);
    }
    for (const QString &segment : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        address.path.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    return address;
}

// What may follow a channel's own address: the tab it was copied on.
bool isChannelTab(const QStringList &path, qsizetype tabAt)
{
    static const QStringList tabs{"featured", "videos",   "shorts", "streams", "live",  "playlists",
                                  "community", "posts", "about",  "podcasts", "releases", "store"};
    return path.size() == tabAt || (path.size() == tabAt + 1 && tabs.contains(path.at(tabAt)));
}

std::optional<YouTubeChannelName> channelOfAddress(const Address &address)
{
    using Kind = YouTubeChannelName::Kind;
    if (isShortHost(address.host) || address.path.isEmpty())
        return std::nullopt;
    const QStringList &path = address.path;
    const QString &first = path.constFirst();
    if (first.startsWith(QLatin1Char('@')))
        return isHandle(first) && isChannelTab(path, 1) ? std::optional(YouTubeChannelName{Kind::Handle, first})
                                                        : std::nullopt;
    if (path.size() < 2 || !isChannelTab(path, 2))
        return std::nullopt;
    const QString &value = path.at(1);
    if (first == QLatin1String("channel") && isChannelId(value))
        return YouTubeChannelName{Kind::ChannelId, value};
    if (first == QLatin1String("user") && isName(value))
        return YouTubeChannelName{Kind::UserName, value};
    if (first == QLatin1String("c") && isName(value))
        return YouTubeChannelName{Kind::CustomName, value};
    return std::nullopt;
}

std::optional<QString> idOf(const QString &value)
{
    return isIdText(value) ? std::optional(value) : std::nullopt;
}

std::optional<QString> queryId(const Address &address, const char *key)
{
    return idOf(address.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded));
}

// Surrounding spaces are dropped; spaces inside belong to no id, name or address.
std::optional<QString> trimmedText(const QString &typed)
{
    const QString text = typed.trimmed();
    static const QRegularExpression space(QStringLiteral("\\s"));
    if (text.isEmpty() || text.contains(space))
        return std::nullopt;
    return text;
}

} // namespace

std::optional<YouTubeChannelName> readChannelName(const QString &typed)
{
    using Kind = YouTubeChannelName::Kind;
    const std::optional<QString> text = trimmedText(typed);
    if (!text)
        return std::nullopt;
    if (looksLikeAddress(*text)) {
        const std::optional<Address> address = readAddress(*text);
        return address ? channelOfAddress(*address) : std::nullopt;
    }
    if (text->startsWith(QLatin1Char('@')))
        return isHandle(*text) ? std::optional(YouTubeChannelName{Kind::Handle, *text}) : std::nullopt;
    if (isChannelId(*text))
        return YouTubeChannelName{Kind::ChannelId, *text};
    return isName(*text) ? std::optional(YouTubeChannelName{Kind::UserName, *text}) : std::nullopt;
}

std::optional<QString> readPlaylistId(const QString &typed)
{
    const std::optional<QString> text = trimmedText(typed);
    if (!text)
        return std::nullopt;
    if (!looksLikeAddress(*text))
        return idOf(*text);
    const std::optional<Address> address = readAddress(*text);
    if (!address || address->path.size() != 1)
        return std::nullopt;
    // A video's address from a playlist carries the list too.
    const QString &page = address->path.constFirst();
    if (isShortHost(address->host) || page == QLatin1String("playlist") || page == QLatin1String("watch"))
        return queryId(*address, "list");
    return std::nullopt;
}

std::optional<QString> readVideoId(const QString &typed)
{
    const std::optional<QString> text = trimmedText(typed);
    if (!text)
        return std::nullopt;
    if (!looksLikeAddress(*text))
        return idOf(*text);
    const std::optional<Address> address = readAddress(*text);
    if (!address || address->path.isEmpty())
        return std::nullopt;
    const QStringList &path = address->path;
    if (isShortHost(address->host))
        return path.size() == 1 ? idOf(path.constFirst()) : std::nullopt;
    if (path.size() == 1 && path.constFirst() == QLatin1String("watch"))
        return queryId(*address, "v");
    static const QStringList videoPaths{"shorts", "embed", "live", "v"};
    if (path.size() == 2 && videoPaths.contains(path.constFirst()))
        return idOf(path.at(1));
    return std::nullopt;
}

} // namespace services
