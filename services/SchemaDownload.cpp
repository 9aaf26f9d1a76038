#include "services/SchemaDownload.h"

#include "platform/AppStorage.h"
#include "platform/Xml.h"
#include "platform/OrderedWork.h"

namespace services {

const QString &SchemaDownload::cacheFile()
{
    static const QString name = QStringLiteral("mySchema.xml");
    return name;
}

const QString &SchemaDownload::schemaRoot()
{
    static const QString name = QStringLiteral("result");
    return name;
}

QUrl SchemaDownload::packagedCopy()
{
    return QUrl(QStringLiteral("qrc:/assets/mySchema.xml"));
}

SchemaDownload::SchemaDownload(platform::HttpClient &http, platform::AppStorage &storage, platform::OrderedWork &work,
                               QObject *parent)
    : QObject(parent), m_storage(storage), m_work(work), m_stream(http)
{
    connect(&m_stream, &platform::ByteStream::progress, this, &SchemaDownload::progress);
    connect(&m_stream, &platform::ByteStream::complete, this, &SchemaDownload::completeHandler);
    connect(&m_stream, &platform::ByteStream::failed, this, &SchemaDownload::failedHandler);
}

bool SchemaDownload::start(const QUrl &serverUrl)
{
    if (m_running)
        return false;
    load(serverUrl, Source::Server);
    return true;
}

bool SchemaDownload::startPackagedCopy()
{
    if (m_running)
        return false;
    load(packagedCopy(), Source::PackagedCopy);
    return true;
}

void SchemaDownload::cancel()
{
    ++m_attempt;
    m_stream.abort();
    setRunning(false);
}

void SchemaDownload::load(const QUrl &url, Source source)
{
    ++m_attempt;
    m_source = source;
    setRunning(true);
    m_stream.load(url);
}

// Only a body with the schema's root replaces the file (an error page sent with status 200
// must not replace the last good copy); only the root is looked at: the bytes are written as
// they came and parsed when the file is next loaded. The write runs off the UI thread (the
// schema is megabytes); the download counts as running until it is done, so no second write of
// the file can start meanwhile, and a write that a new command overtook reports nothing.
void SchemaDownload::completeHandler(const QByteArray &body)
{
    const Source source = m_source;
    const quint64 attempt = m_attempt;
    m_work.run<bool>(
        this,
        [storage = m_storage, body, root = schemaRoot()]() mutable {
            if (platform::xml::rootName(body) == root && storage.write(cacheFile(), body))
                storage.markExcludedFromBackup(cacheFile());
            return true;
        },
        [this, source, attempt](bool &&) {
            if (attempt != m_attempt)
                return;
            setRunning(false);
            emit written(source);
        });
}

void SchemaDownload::failedHandler()
{
    if (m_source == Source::Server) {
        load(packagedCopy(), Source::PackagedCopy);
        return;
    }
    setRunning(false);
    emit stopped();
}

void SchemaDownload::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

} // namespace services
