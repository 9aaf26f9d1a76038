#pragma once

#include <QString>
#include <QUrl>

#include "services/Settings.h"
#include "services/YouTubeAddress.h"

// Today's YouTube addresses: the public Atom feeds and oEmbed (no key) on the feed host, and
// the Data API v3 (the build's key) on the Data API host. Values are encoded as query values;
// an empty QUrl means the address could not be formed.
namespace services {

// How a typed or stored channel text names a channel: "@handle", a "UC…" channel id, or
// anything else, read as a legacy user name (every channel the old feeds stored is one).
enum class ChannelNameKind { Handle, ChannelId, UserName };
ChannelNameKind channelNameKind(const QString &text);

QUrl channelFeed(const Settings &settings, const QString &channelId);
QUrl userFeed(const Settings &settings, const QString &userName);
QUrl playlistFeed(const Settings &settings, const QString &playlistId);
// The feed of a stored or typed channel text: channel_id for a "UC…" id, user otherwise.
QUrl feedForChannel(const Settings &settings, const QString &channelText);
QUrl videoOEmbed(const Settings &settings, const QString &videoId);
// The page of a channel named by its handle ("/@name") or custom name ("/c/name"), whose canonical
// link gives its channel id. Empty for the other kinds, which need no page.
QUrl channelPage(const Settings &settings, const YouTubeChannelName &name);
// The consent cookie YouTube asks European visitors for before it shows any page: with it the
// page itself answers, not a redirect to the consent host.
QByteArray channelPageCookie();

QUrl apiChannels(const Settings &settings, const QString &channelText);
QUrl apiPlaylistItems(const Settings &settings, const QString &playlistId, int maxResults,
                      const QString &pageToken = {});
QUrl apiChannelPlaylists(const Settings &settings, const QString &channelId, const QString &pageToken = QString());
QUrl apiPlaylistById(const Settings &settings, const QString &playlistId);
QUrl apiVideoById(const Settings &settings, const QString &videoId);
QUrl apiSearch(const Settings &settings, const QString &text, const QString &pageToken = {});

} // namespace services
