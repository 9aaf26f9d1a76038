#include "platform/HttpCache.h"

#include <QDir>
#include <QNetworkAccessManager>

#include <memory>

#include "platform/AppStorage.h"

namespace platform {

namespace {

const QByteArray cacheControl = QByteArrayLiteral("Cache-Control");

bool hasHeader(const QNetworkCacheMetaData &metaData, const QByteArray &name)
{
    const auto headers = metaData.rawHeaders();
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// The body's length as it was stored; entries kept without it are not trusted.
constexpr auto storedLength = QNetworkRequest::Attribute(QNetworkRequest::User + 731);

qint64 recordedLength(const QNetworkCacheMetaData &metaData)
{
    const QVariant length = metaData.attributes().value(storedLength);
    return length.isValid() ? length.toLongLong() : -1;
}

// Qt's network layer revalidates an entry marked must-revalidate on every request and never
// serves it in place of a server error.
QNetworkCacheMetaData markedMustRevalidate(QNetworkCacheMetaData metaData)
{
    QNetworkCacheMetaData::RawHeaderList headers = metaData.rawHeaders();
    bool found = false;
    for (auto &[name, value] : headers) {
        if (name.compare(cacheControl, Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        if (!value.contains("must-revalidate"))
            value += value.trimmed().isEmpty() ? QByteArrayLiteral("must-revalidate") : QByteArrayLiteral(", must-revalidate");
    }
    if (!found)
        headers.append({cacheControl, QByteArrayLiteral("must-revalidate")});
    metaData.setRawHeaders(headers);
    return metaData;
}

} // namespace

HttpDiskCache::HttpDiskCache(Freshness freshness, QObject *parent) : QNetworkDiskCache(parent), m_freshness(freshness)
{
}

QNetworkCacheMetaData HttpDiskCache::metaData(const QUrl &url)
{
    QNetworkCacheMetaData found = QNetworkDiskCache::metaData(url);
    if (!found.isValid())
        return found;
    // An entry whose body cannot be read back whole (a damaged file) is dropped, so that the
    // request goes out unconditionally instead of ending in a 304 with nothing to show.
    if (!holdsWholeBody(url, found)) {
        remove(url);
        return {};
    }
    return m_freshness == Freshness::AlwaysAsk ? markedMustRevalidate(found) : found;
}

// A reply without validators would be asked for whole every time: keeping it saves nothing.
QIODevice *HttpDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    if (m_freshness == Freshness::AlwaysAsk && !hasHeader(metaData, "ETag") && !hasHeader(metaData, "Last-Modified"))
        return nullptr;
    QIODevice *device = QNetworkDiskCache::prepare(metaData);
    if (device && !m_recording)
        m_pending.insert(device, {metaData, device->size()});
    return device;
}

// Once stored, the entry is stored again with its body's length, so that a damaged file (cut
// short, overwritten) is told from a whole one when it is read back.
void HttpDiskCache::insert(QIODevice *device)
{
    const auto pending = m_pending.constFind(device);
    if (pending == m_pending.cend() || m_recording) {
        QNetworkDiskCache::insert(device);
        keepToSize();
        return;
    }
    QNetworkCacheMetaData metaData = pending->metaData;
    const qint64 length = device->size() - pending->start;
    m_pending.erase(pending);
    QNetworkDiskCache::insert(device);
    if (recordedLength(metaData) != length) {
        QNetworkCacheMetaData::AttributesMap attributes = metaData.attributes();
        attributes.insert(storedLength, length);
        metaData.setAttributes(attributes);
        m_recording = true;
        updateMetaData(metaData);
        m_recording = false;
    }
    keepToSize();
}

// Qt trims the cache before it stores an entry, not after: the entry just stored may take it
// over the maximum until the next one.
void HttpDiskCache::keepToSize()
{
    if (!m_recording && cacheSize() > maximumCacheSize())
        expire();
}

QIODevice *HttpDiskCache::data(const QUrl &url)
{
    std::unique_ptr<QIODevice> body(QNetworkDiskCache::data(url));
    if (!body)
        return nullptr;
    if (m_recording)
        return body.release();
    const qint64 expected = recordedLength(QNetworkDiskCache::metaData(url));
    if (expected < 0 || body->size() != expected) {
        remove(url);
        return nullptr;
    }
    return body.release();
}

bool HttpDiskCache::remove(const QUrl &url)
{
    m_pending.removeIf([&](const auto &entry) { return entry.value().metaData.url() == url; });
    return QNetworkDiskCache::remove(url);
}

bool HttpDiskCache::holdsWholeBody(const QUrl &url, const QNetworkCacheMetaData &metaData)
{
    const std::unique_ptr<QIODevice> body(QNetworkDiskCache::data(url));
    const qint64 expected = recordedLength(metaData);
    return body && expected >= 0 && body->size() == expected;
}

QString httpCacheFolder(HttpCacheUse use)
{
    switch (use) {
    case HttpCacheUse::Requests:
        return QStringLiteral("cache/http/requests");
    case HttpCacheUse::Pages:
        return QStringLiteral("cache/http/pages");
    case HttpCacheUse::Pictures:
        break;
    }
    return QStringLiteral("cache/http/pictures");
}

bool attachHttpCache(QNetworkAccessManager &network, AppStorage &storage, HttpCacheUse use)
{
    const QString folder = httpCacheFolder(use);
    const QString path = storage.absolutePath(folder);
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    // Backup tools skip a marked folder with all it holds.
    storage.markExcludedFromBackup(QStringLiteral("cache"));
    storage.markExcludedFromBackup(folder);
    const bool pictures = use == HttpCacheUse::Pictures;
    auto *cache = new HttpDiskCache(pictures ? HttpDiskCache::Freshness::ServerRules : HttpDiskCache::Freshness::AlwaysAsk);
    cache->setCacheDirectory(path);
    cache->setMaximumCacheSize(use == HttpCacheUse::Requests ? HttpDiskCache::requestsCapacity
                               : pictures                    ? HttpDiskCache::picturesCapacity
                                                             : HttpDiskCache::pagesCapacity);
    network.setCache(cache); // the manager owns it
    return true;
}

} // namespace platform
