#include "services/CatalogueDownload.h"

#include "platform/AppStorage.h"
#include "platform/OrderedWork.h"
#include "services/ItemCatalogue.h"
#include "services/Replies.h"

#include <algorithm>

namespace services {

QUrl catalogueFolder(const Settings &settings)
{
    QUrl folder(settings.itemCatalogueUrl, QUrl::StrictMode);
    const QString scheme = folder.scheme().toLower();
    if (!folder.isValid() || folder.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    if (!settings.schemeOverride.isEmpty())
        folder.setScheme(settings.schemeOverride);
    return folder;
}

QString cataloguePicture(const Settings &settings, const QString &address)
{
    const QString checked = pictureAddress(address);
    if (checked.isEmpty() || settings.itemPictureHost.isEmpty())
        return {};
    const QUrl named(checked.trimmed(), QUrl::TolerantMode);
    const QString scheme = settings.schemeOverride.isEmpty() ? QStringLiteral("https") : settings.schemeOverride;
    QUrl picture(scheme + QStringLiteral("://") + settings.itemPictureHost, QUrl::StrictMode);
    if (!picture.isValid())
        return {};
    picture.setPath(named.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (named.hasQuery())
        picture.setQuery(named.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return picture.toString(QUrl::FullyEncoded);
}

const QString &CatalogueDownload::cacheFile()
{
    static const QString name = QStringLiteral("itemCatalogue.json");
    return name;
}

CatalogueDownload::CatalogueDownload(platform::HttpClient &http, platform::AppStorage &storage,
                                     platform::OrderedWork &work, QObject *parent)
    : QObject(parent), m_storage(storage), m_work(work), m_stream(http)
{
    m_stream.setMaximumSize(largestFile);
    connect(&m_stream, &platform::ByteStream::progress, this, &CatalogueDownload::progress);
    connect(&m_stream, &platform::ByteStream::complete, this, &CatalogueDownload::completeHandler);
    connect(&m_stream, &platform::ByteStream::failed, this, [this] { finish(false); });
}

bool CatalogueDownload::start(const QUrl &base)
{
    if (m_running)
        return false;
    ++m_attempt;
    m_base = base;
    if (!m_base.path().endsWith(QLatin1Char('/')))
        m_base.setPath(m_base.path() + QLatin1Char('/'));
    m_bodies.clear();
    m_received = 0;
    setRunning(true);
    fetchNext();
    return true;
}

void CatalogueDownload::cancel()
{
    ++m_attempt;
    m_stream.abort();
    m_bodies.clear();
    setRunning(false);
}

void CatalogueDownload::fetchNext()
{
    const char *file = ItemCatalogue::files().at(size_t(m_bodies.size())).file;
    if (!m_base.isValid() || m_base.isRelative()) {
        // Reported as a later event, as a failed request would be.
        QMetaObject::invokeMethod(this, [this, attempt = m_attempt] {
            if (attempt == m_attempt)
                finish(false);
        }, Qt::QueuedConnection);
        return;
    }
    m_stream.setMaximumSize(std::min(largestFile, largestTotal - m_received));
    m_stream.load(m_base.resolved(QUrl(QString::fromLatin1(file))));
}

void CatalogueDownload::completeHandler(const QByteArray &body)
{
    m_received += body.size();
    m_bodies.append({QByteArray(ItemCatalogue::files().at(size_t(m_bodies.size())).file), body});
    if (m_received > largestTotal) {
        finish(false);
        return;
    }
    if (size_t(m_bodies.size()) < ItemCatalogue::files().size()) {
        fetchNext();
        return;
    }
    // Every file is checked and the whole written off the UI thread: together they are megabytes.
    const quint64 attempt = m_attempt;
    m_work.run<bool>(
        this,
        [storage = m_storage, bodies = std::exchange(m_bodies, {})]() mutable {
            for (const auto &file : bodies) {
                if (!ItemCatalogue::isCatalogueFile(file.second))
                    return false;
            }
            // The cache as the screen will read it: what it cannot read must not replace a good copy.
            const QByteArray catalogue = ItemCatalogue::combine(bodies);
            if (!ItemCatalogue::read(catalogue) || !storage.write(cacheFile(), catalogue))
                return false;
            storage.markExcludedFromBackup(cacheFile());
            return true;
        },
        [this, attempt](bool &&ok) {
            if (attempt == m_attempt)
                finish(ok);
        });
}

void CatalogueDownload::finish(bool ok)
{
    m_stream.abort();
    m_bodies.clear();
    setRunning(false);
    if (ok)
        emit written();
    else
        emit failed();
}

void CatalogueDownload::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

} // namespace services
