#pragma once

#include <QString>
#include <QStringView>

#include "platform/Xml.h"

// Small readers of the Steam and YouTube replies that several screens share.
namespace services {

// The text of the `value` of the first stats/stat whose `name` is exactly `name`, below the
// root of a GetUserStatsForGame reply; the empty text when there is none.
QString statValue(const platform::xml::Node &root, QStringView name);

// A stats reply of either game (the Web API's or the site's) that holds the player's figures:
// a `playerstats` root without an `error`, whose `stats` has at least one element. Steam's
// refusals ("Invalid game specified.", an empty playerstats) and error pages hold none.
bool holdsStats(const platform::xml::Node &root);

// A Steam Community profile reply whose privacyState is exactly "public". Replies without it
// (the site's answer for an unknown name) are not.
bool isPublicProfile(const platform::xml::Node &root);
// Whether a profile look-up's reply is the site's answer: a `profile`, or the `response` that
// says no profile has the name. Anything else (an outage's HTML page) answers nothing.
bool isSteamProfileAnswer(const platform::xml::Node &root);

// The video id inside a version 1 upload entry's `id` ("http://gdata.youtube.com/feeds/api/videos/"
// + id): the text after its first 42 characters, at most 13 of them.
QString videoIdFromUploadId(const QString &entryId);

// The video id inside a thumbnail address (host + "/vi/" + id + "/" + file): the fifth piece
// when split at "/"; empty when there is none.
QString videoIdFromThumbnailUrl(const QString &thumbnailUrl);

// A picture address that a server named (an avatar, a group's or an achievement's picture, an
// item's): the text when it is an http or https address with a host, else the empty text, so
// that no reply makes the app save or draw a local file, a resource of its own or inline data.
// Rows saved before this rule pass through it again where they are drawn.
QString pictureAddress(const QString &text);

} // namespace services
