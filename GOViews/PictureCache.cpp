#include "GOViews/PictureCache.h"

#include <QBuffer>
#include <QImageReader>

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

QString bodyKey(const QUrl &url)
{
    return QStringLiteral("body ") + url.toString(QUrl::FullyEncoded);
}

QString pictureKey(const QUrl &url, const QSize &area, PictureCache::Fit fit)
{
    return QStringLiteral("picture %1x%2 %3 ").arg(area.width()).arg(area.height()).arg(int(fit))
         + url.toString(QUrl::FullyEncoded);
}

// Reads the picture scaled down to the area as it is decoded, where the format allows it, so
// that a huge picture never stays in memory at its own size.
QImage readFor(QImageReader &reader, const QSize &area, PictureCache::Fit fit)
{
    const Qt::AspectRatioMode mode = fit == PictureCache::Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const QSize own = reader.size();
    if (own.isValid() && !own.isEmpty()) {
        const QSize target = own.scaled(area, mode).expandedTo(QSize(1, 1));
        if (target.width() < own.width())
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    const QSize target = image.size().scaled(area, mode).expandedTo(QSize(1, 1));
    if (target.width() < image.width())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

PictureCache::PictureCache(platform::HttpClient &http, QObject *parent)
    : QObject(parent), m_http(http)
{
    m_held.setMaxCost(defaultCapacity);
    m_decoder.setMaxThreadCount(1);
}

PictureCache::~PictureCache()
{
    m_decoder.clear();
    m_decoder.waitForDone();
}

void PictureCache::setCapacity(qint64 bytes)
{
    m_held.setMaxCost(qMax<qint64>(bytes, 0));
}

QImage PictureCache::image(const QUrl &url, const QSize &area, Fit fit)
{
    if (!url.isValid() || url.isEmpty() || !(isRemote(url) || isPackaged(url)))
        return {}; // other schemes (file:, data:) are never read
    if (m_states.contains(url))
        return {};
    if (isRemote(url) && !m_held.contains(bodyKey(url))) {
        fetch(url, area, fit);
        return {};
    }
    if (area.isEmpty())
        return {};
    return decoded(url, area, fit);
}

bool PictureCache::isLoading(const QUrl &url) const
{
    const auto state = m_states.constFind(url);
    return state != m_states.constEnd() && *state == State::Loading;
}

bool PictureCache::isDecoding(const QUrl &url, const QSize &area, Fit fit) const
{
    return m_decoding.contains(pictureKey(url, area, fit));
}

QImage PictureCache::decoded(const QUrl &url, const QSize &area, Fit fit)
{
    const QString key = pictureKey(url, area, fit);
    if (const QVariant *held = m_held.object(key))
        return held->value<QImage>();

    if (!isPackaged(url)) {
        if (const QVariant *body = m_held.object(bodyKey(url)))
            decodeOffThread(url, body->toByteArray(), area, fit);
        return {};
    }
    // Packaged pictures are the app's own small ones: read in place.
    QImageReader reader(QStringLiteral(":") + url.path());
    const QImage image = readFor(reader, area, fit);
    if (image.isNull()) {
        // A packaged picture that is missing, or a body that is no picture, stays failed.
        markFailed(url);
        return {};
    }
    m_held.insert(key, new QVariant(image), image.sizeInBytes());
    return image;
}

void PictureCache::decodeOffThread(const QUrl &url, const QByteArray &body, const QSize &area, Fit fit)
{
    const QString key = pictureKey(url, area, fit);
    if (m_decoding.contains(key))
        return;
    m_decoding.insert(key);
    m_decoder.start([this, url, key, body, area, fit] {
        QByteArray bytes = body;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QImage image = readFor(reader, area, fit);
        // The destructor waits for this thread, so the cache is still there to post to.
        QMetaObject::invokeMethod(this, [this, url, key, image] { decodedOffThread(url, key, image); },
                                  Qt::QueuedConnection);
    });
}

void PictureCache::decodedOffThread(const QUrl &url, const QString &key, const QImage &image)
{
    m_decoding.remove(key);
    if (image.isNull()) {
        markFailed(url); // a body that is no picture stays failed
    } else {
        m_held.insert(key, new QVariant(image), image.sizeInBytes());
        if (isLoading(url))
            m_states.remove(url);
    }
    emit ready(url);
}

void PictureCache::markFailed(const QUrl &url)
{
    m_held.remove(bodyKey(url));
    m_states.insert(url, State::Failed);
}

void PictureCache::fetch(const QUrl &url, const QSize &area, Fit fit)
{
    m_states.insert(url, State::Loading);
    ++m_fetchCount;
    auto *stream = new platform::ByteStream(m_http, this);
    stream->setMaximumSize(maximumBody);
    connect(stream, &platform::ByteStream::complete, this, [this, stream, url, area, fit](const QByteArray &body) {
        stream->deleteLater();
        fetched(url, body, area, fit);
    });
    connect(stream, &platform::ByteStream::failed, this, [this, stream, url] {
        stream->deleteLater();
        m_states.insert(url, State::Failed);
        emit ready(url);
    });
    stream->load(url);
}

// A body that is no picture, or one too large for the whole cache, fails for the life of the
// cache: it is not fetched again. A picture is ready once it is decoded for the area that asked
// for it first.
void PictureCache::fetched(const QUrl &url, const QByteArray &body, const QSize &area, Fit fit)
{
    QByteArray bytes = body;
    QBuffer buffer(&bytes);
    const bool readable = QImageReader(&buffer).canRead();
    if (!readable || body.size() > m_held.maxCost()) {
        m_states.insert(url, State::Failed);
        emit ready(url);
        return;
    }
    m_held.insert(bodyKey(url), new QVariant(body), qMax<qsizetype>(body.size(), 1));
    if (area.isEmpty()) {
        m_states.remove(url);
        emit ready(url);
        return;
    }
    decodeOffThread(url, body, area, fit); // still loading until it is decoded
}

} // namespace GOViews
