#include "services/StatsBackups.h"

#include <QMutex>
#include <QMutexLocker>

#include "platform/AppStorage.h"
#include "platform/HttpClient.h"
#include "platform/OrderedWork.h"
#include "platform/Xml.h"
#include "services/Replies.h"

namespace services {

namespace {

// Steam's refusals are well-formed stats replies too, but a copy without figures would only
// replace the last good one.
bool readsBackAsReply(const QByteArray &body)
{
    if (body.size() > platform::XmlService::defaultMaximumSize)
        return false;
    const platform::xml::Document document = platform::xml::Document::parse(body);
    return document.isValid() && holdsStats(document.root());
}

} // namespace

// Shared with the writes on the worker threads. The write of a file and its stop both hold the
// lock, so a stop never falls between a write's check and the file's replacement.
struct StatsBackups::Writes
{
    QMutex mutex;
    QHash<QString, quint64> firstAllowed; // per file: tickets below it were stopped
    QHash<QString, quint64> written;      // per file: the ticket of the copy in the file
};

StatsBackups::StatsBackups(platform::HttpClient &http, platform::AppStorage &storage, platform::OrderedWork &work,
                           QObject *parent)
    : QObject(parent), m_http(http), m_storage(storage), m_work(work), m_writes(std::make_shared<Writes>())
{
}

StatsBackups::~StatsBackups() = default;

void StatsBackups::start(const QString &fileName, const QUrl &url)
{
    retire(fileName);
    const quint64 ticket = m_nextTicket++;
    auto *stream = new platform::ByteStream(m_http, this);
    m_downloads.insert(fileName, stream);
    connect(stream, &platform::ByteStream::complete, this, [this, fileName, ticket](const QByteArray &body) {
        retire(fileName);
        write(fileName, ticket, body);
    });
    connect(stream, &platform::ByteStream::failed, this, [this, fileName] { retire(fileName); });
    stream->load(url);
}

void StatsBackups::stop(const QString &fileName)
{
    retire(fileName);
    QMutexLocker lock(&m_writes->mutex);
    m_writes->firstAllowed.insert(fileName, m_nextTicket);
}

// An aborted stream signals nothing more; it may be the sender of the signal being handled, so
// it goes once that is done.
void StatsBackups::retire(const QString &fileName)
{
    platform::ByteStream *stream = m_downloads.take(fileName);
    if (!stream)
        return;
    stream->abort();
    stream->deleteLater();
}

void StatsBackups::write(const QString &fileName, quint64 ticket, const QByteArray &body)
{
    ++m_pendingWrites;
    m_work.run<bool>(
        this,
        [writes = m_writes, storage = m_storage, fileName, ticket, body]() mutable {
            if (!readsBackAsReply(body))
                return false;
            QMutexLocker lock(&writes->mutex);
            if (ticket < writes->firstAllowed.value(fileName) || ticket < writes->written.value(fileName))
                return false;
            if (!storage.write(fileName, body))
                return false;
            writes->written.insert(fileName, ticket);
            storage.markExcludedFromBackup(fileName);
            return true;
        },
        [this](bool &&) { --m_pendingWrites; });
}

} // namespace services
