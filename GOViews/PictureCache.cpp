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
        fetch(url);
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

QImage PictureCache::decoded(const QUrl &url, const QSize &area, Fit fit)
{
    const QString key = pictureKey(url, area, fit);
    if (const QVariant *held = m_held.object(key))
        return held->value<QImage>();

    QImage image;
    if (isPackaged(url)) {
        QImageReader reader(QStringLiteral(":") + url.path());
        image = readFor(reader, area, fit);
    } else if (const QVariant *body = m_held.object(bodyKey(url))) {
        QByteArray bytes = body->toByteArray();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        image = readFor(reader, area, fit);
    }
    if (image.isNull()) {
        // A packaged picture that is missing, or a body that is no picture, stays failed.
        m_held.remove(bodyKey(url));
        m_states.insert(url, State::Failed);
        return {};
    }
    m_held.insert(key, new QVariant(image), image.sizeInBytes());
    return image;
}

void PictureCache::fetch(const QUrl &url)
{
    m_states.insert(url, State::Loading);
    ++m_fetchCount;
    auto *stream = new platform::ByteStream(m_http, this);
    stream->setMaximumSize(maximumBody);
    connect(stream, &platform::ByteStream::complete, this, [this, stream, url](const QByteArray &body) {
        stream->deleteLater();
        fetched(url, body);
    });
    connect(stream, &platform::ByteStream::failed, this, [this, stream, url] {
        stream->deleteLater();
        m_states.insert(url, State::Failed);
        emit ready(url);
    });
    stream->load(url);
}

// A body that is no picture, or one too large for the whole cache, fails for the life of the
// cache: it is not fetched again.
void PictureCache::fetched(const QUrl &url, const QByteArray &body)
{
    QByteArray bytes = body;
    QBuffer buffer(&bytes);
    const bool readable = QImageReader(&buffer).canRead();
    if (readable && body.size() <= m_held.maxCost()) {
        m_states.remove(url);
        m_held.insert(bodyKey(url), new QVariant(body), qMax<qsizetype>(body.size(), 1));
    } else {
        m_states.insert(url, State::Failed);
    }
    emit ready(url);
}

} // namespace GOViews
