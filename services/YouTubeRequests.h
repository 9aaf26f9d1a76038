#pragma once

#include <QString>
#include <QUrl>

#include "services/Settings.h"

// The YouTube GData feeds and YouTube's picture and player addresses. Values are encoded as in
// SteamRequests.h; an empty QUrl means the value cannot be sent (an id of "." or "..").
namespace services {

// GData over HTTPS, except the channel playlist page, which the service only pages over HTTP.
QUrl playlistById(const Settings &settings, const QString &playlistId);
QUrl channelPlaylistPage(const Settings &settings, const QString &playlistId, int startIndex);
QUrl userProfile(const Settings &settings, const QString &userName);
QUrl userUploads(const Settings &settings, const QString &userName, int startIndex);
QUrl userPlaylists(const Settings &settings, const QString &userName);
QUrl videoSearch(const Settings &settings, const QString &text);
QUrl videoById(const Settings &settings, const QString &videoId);

// Plain HTTP in the seed's forms (but the channel picture), HTTPS in today's.
QUrl videoThumbnail(const Settings &settings, const QString &videoId);
// The picture of the built-in channel (the user "valve"): its old channel picture in the seed's
// forms, a video picture that still serves in today's.
QUrl builtInChannelPicture(const Settings &settings);
QUrl embeddedPlayer(const Settings &settings, const QString &videoId);
// What today's embedded player wants as the Referer of its page, naming the app that embeds it
// (without one it shows a configuration error instead of the video).
QUrl embeddedPlayerReferrer(const Settings &settings);

} // namespace services
