#include "GOViews/PictureCache.h"

#include "platform/HttpClient.h"

namespace GOViews {

namespace {

bool isRemote(const QUrl &url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

bool isPackaged(const QUrl &url)
{
    return url.scheme() == u"qrc";
}

} // namespace

PictureCache::PictureCache(platform::HttpClient &http, QObject *parent)
    : QObject(parent), m_http(http)
{
}

QImage PictureCache::image(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return {};
    const auto found = m_entries.constFind(url);
    if (found != m_entries.constEnd())
        return found->image;
    if (isPackaged(url))
        m_entries.insert(url, Entry{QImage(QStringLiteral(":") + url.path()), false});
    else if (isRemote(url))
        fetch(url);
    else
        m_entries.insert(url, Entry{}); // other schemes (file:, data:) are never read
    return m_entries.value(url).image;
}

bool PictureCache::isLoading(const QUrl &url) const
{
    return m_entries.value(url).loading;
}

void PictureCache::fetch(const QUrl &url)
{
    m_entries.insert(url, Entry{QImage(), true});
    ++m_fetchCount;
    auto *stream = new platform::ByteStream(m_http, this);
    stream->setMaximumSize(8 * 1024 * 1024);
    connect(stream, &platform::ByteStream::complete, this, [this, stream, url](const QByteArray &body) {
        stream->deleteLater();
        store(url, QImage::fromData(body));
    });
    connect(stream, &platform::ByteStream::failed, this, [this, stream, url] {
        stream->deleteLater();
        store(url, QImage());
    });
    stream->load(url);
}

// A picture that failed stays failed for the life of the cache: it is not fetched again.
void PictureCache::store(const QUrl &url, const QImage &image)
{
    m_entries.insert(url, Entry{image, false});
    emit ready(url);
}

} // namespace GOViews
