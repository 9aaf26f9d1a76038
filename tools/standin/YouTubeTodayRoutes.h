#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include "tools/standin/Routing.h"

// Today's YouTube requests: the public feeds (/feeds/videos.xml), oEmbed (/oembed) and the Data
// API v3 (/youtube/v3/...), answered from files below "youtube-today/" (tools/standin/README.md).
namespace standin {

// nullopt when `segments` (decoded path) is none of today's YouTube paths.
std::optional<Route> youTubeTodayRoute(const QStringList &segments, const QByteArray &rawQuery);

// Whether a Cookie header carries YouTube's consent cookie (SOCS with a value).
bool carriesConsentCookie(const QByteArray &cookieHeader);
// Where YouTube sends a European visitor without that cookie: its consent page, on a host of its
// own. Here that host is the stand-in by the name "localhost", another origin than 127.0.0.1 as
// consent.youtube.com is to www.youtube.com. `target` is the request's, asked of `hostAndPort`.
QByteArray consentRedirect(const QByteArray &hostAndPort, quint16 port, const QByteArray &target);

// Served JSON: "{{HOST}}" and the real picture hosts replaced as in served XML, the channel
// picture host too.
QByteArray prepareJson(QByteArray body, const QByteArray &hostAndPort, bool rewritePictureHosts);

} // namespace standin
