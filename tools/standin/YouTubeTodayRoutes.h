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

// Served JSON: "{{HOST}}" and the real picture hosts replaced as in served XML, the channel
// picture host too.
QByteArray prepareJson(QByteArray body, const QByteArray &hostAndPort, bool rewritePictureHosts);

} // namespace standin
