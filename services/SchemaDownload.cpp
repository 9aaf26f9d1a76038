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
    : QObject(parent), m_storage(storage), m_work(work), m_stream(http), m_catalogue(http, storage, work)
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

namespace {

// A well-formed schema document: its root and the items' list. An error page sent with status
// 200, or a body with the schema's root that is cut off or garbled, would replace the last good
// copy and fail the next load.
bool isSchemaDocument(const QByteArray &body)
{
    if (platform::xml::rootName(body) != SchemaDownload::schemaRoot())
        return false;
    const platform::xml::Document document = platform::xml::Document::parse(body);
    return document.isValid() && !document.root().child(u"items").isNull();
}

} // namespace

// Only a schema document replaces the file. The bytes are written as they came; the check and
// the write run off the UI thread (the schema is megabytes). The download counts as running
// until they are done, so no second write of the file can start meanwhile, and a write that a
// new command overtook reports nothing.
void SchemaDownload::completeHandler(const QByteArray &body)
{
    const Source source = m_source;
    const quint64 attempt = m_attempt;
    m_work.run<bool>(
        this,
        [storage = m_storage, body]() mutable {
            if (isSchemaDocument(body) && storage.write(cacheFile(), body))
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
