#include "tools/standin/Content.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>

namespace standin {

QByteArray pictureFor(const QString &key)
{
    // A stable hash: qHash is seeded per process, and the same address should look the same
    // in every run.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    const int hue = (quint8(digest.at(0)) << 8 | quint8(digest.at(1))) % 360;
    const QColor outer = QColor::fromHsv(hue, 170, 190);
    const QColor inner = QColor::fromHsv(hue, 120, 240);

    constexpr int Size = 128;
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(outer);
    for (int y = Size / 4; y < Size * 3 / 4; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = Size / 4; x < Size * 3 / 4; ++x)
            line[x] = inner.rgb();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray playerPage(const QString &videoId)
{
    const QByteArray id = videoId.toHtmlEscaped().toUtf8();
    return QByteArray(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>)") + id + QByteArray(R"(</title>
<style>
html, body { margin: 0; height: 100%; background: #101010; color: #f0f0f0; font-family: sans-serif; overflow: hidden; }
.screen { position: absolute; left: 0; right: 0; top: 0; bottom: 44px; display: flex; align-items: center;
          justify-content: center; font-size: 11vw; font-weight: bold; word-break: break-all; text-align: center; }
.bar { position: absolute; left: 0; right: 0; bottom: 0; height: 44px; background: #202020; display: flex;
       align-items: center; padding: 0 12px; }
.play { width: 0; height: 0; border-left: 16px solid #f0f0f0; border-top: 10px solid transparent;
        border-bottom: 10px solid transparent; margin-right: 12px; }
.track { flex: 1; height: 5px; background: #505050; border-radius: 3px; overflow: hidden; }
.done { width: 35%; height: 100%; background: #cc1818; }
.time { margin-left: 12px; font-size: 13px; color: #a0a0a0; }
</style></head>
<body><div class="screen">)") + id + QByteArray(R"(</div>
<div class="bar"><div class="play"></div><div class="track"><div class="done"></div></div><div class="time">1:24 / 4:00</div></div>
</body></html>
)");
}

QByteArray playerConfigurationErrorPage()
{
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>YouTube</title>
<style>
html, body { margin: 0; height: 100%; background: #000; color: #fff; font-family: sans-serif; }
.error { position: absolute; inset: 0; display: flex; flex-direction: column; align-items: center;
         justify-content: center; text-align: center; padding: 0 24px; }
</style></head>
<body><div class="error"><div class="reason">Error 153</div>
<div class="subreason">Video player configuration error</div></div>
</body></html>
)");
}

QByteArray gitHubPagesNotFoundPage()
{
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html>
  <head>
    <meta http-equiv="Content-type" content="text/html; charset=utf-8">
    <title>Page not found &middot; GitHub Pages</title>
  </head>
  <body>
    <div class="container">
      <h1>404</h1>
      <p><strong>File not found</strong></p>
      <p>The site configured at this address does not contain the requested file.</p>
    </div>
  </body>
</html>
)");
}

QList<QByteArray> pictureHostPrefixes()
{
    static const char *const hosts[] = {
        "media.steampowered.com", "steamcdn-a.akamaihd.net", "cdn.akamai.steamstatic.com",
        "cdn.cloudflare.steamstatic.com", "avatars.akamai.steamstatic.com", "steamcommunity-a.akamaihd.net",
        "img.youtube.com", "i.ytimg.com", "i1.ytimg.com", "i2.ytimg.com", "i3.ytimg.com", "i4.ytimg.com",
    };
    QList<QByteArray> prefixes;
    for (const char *host : hosts) {
        prefixes.append(QByteArray("https://") + host);
        prefixes.append(QByteArray("http://") + host);
    }
    return prefixes;
}

QByteArray prepareXml(QByteArray body, const QByteArray &hostAndPort, bool rewritePictureHosts)
{
    body.replace("{{HOST}}", hostAndPort);
    if (rewritePictureHosts) {
        const QByteArray local = "http://" + hostAndPort;
        for (const QByteArray &prefix : pictureHostPrefixes())
            body.replace(prefix + '/', local + '/');
    }
    return body;
}

} // namespace standin
