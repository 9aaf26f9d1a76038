#include "viewsTools/SchemaDownload.h"

#include "platform/AppStorage.h"
#include "platform/Xml.h"

namespace viewsTools {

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

SchemaDownload &SchemaDownload::attachedTo(platform::HttpClient &http, platform::AppStorage &storage)
{
    if (auto *existing = http.findChild<SchemaDownload *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    auto *download = new SchemaDownload(http, storage);
    download->setParent(&http);
    return *download;
}

SchemaDownload::SchemaDownload(platform::HttpClient &http, platform::AppStorage &storage)
    : m_storage(storage), m_stream(http)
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
    m_stream.abort();
    setRunning(false);
}

void SchemaDownload::load(const QUrl &url, Source source)
{
    m_source = source;
    setRunning(true);
    m_stream.load(url);
}

// Only a body with the schema's root replaces the file (an error page sent with status 200
// must not replace the last good copy); only the root is looked at: the bytes are written as
// they came and parsed when the file is next loaded.
void SchemaDownload::completeHandler(const QByteArray &body)
{
    if (platform::xml::rootName(body) == schemaRoot() && m_storage.write(cacheFile(), body))
        m_storage.markExcludedFromBackup(cacheFile());
    setRunning(false);
    emit written(m_source);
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

} // namespace viewsTools
