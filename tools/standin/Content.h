#pragma once

#include <QByteArray>
#include <QString>

// What the stand-in makes up instead of reading it from the data directory.
namespace standin {

// A PNG square whose colour follows from `key` (the same key always gives the same picture).
QByteArray pictureFor(const QString &key);

// A stand-in for the embedded video player: a dark page with the video id in big letters and
// a play bar that does nothing, so the player screen shows something offline.
QByteArray playerPage(const QString &videoId);
// What today's embedded player shows, with status 200, when its page names no app that embeds it.
QByteArray playerConfigurationErrorPage();

// GitHub Pages' answer (status 404) for a file that its site does not hold.
QByteArray gitHubPagesNotFoundPage();

// Served XML with "{{HOST}}" replaced by `hostAndPort` and, when asked, the scheme and host of
// the real picture servers found in the fixtures replaced by "http://" + `hostAndPort`, so that
// avatars, item pictures and thumbnails load from the stand-in too.
QByteArray prepareXml(QByteArray body, const QByteArray &hostAndPort, bool rewritePictureHosts);

// The picture hosts that prepareXml rewrites, as they appear in replies ("http://i.ytimg.com").
QList<QByteArray> pictureHostPrefixes();

} // namespace standin
