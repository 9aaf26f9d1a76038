#pragma once

#include <QObject>
#include <QUrl>

#include "platform/HttpClient.h"
#include "services/CatalogueDownload.h"

namespace platform {
class AppStorage;
class OrderedWork;
}

namespace services {

// The one download of the item schema into its cache file "mySchema.xml". The composition root
// owns it (screens reach it through their AppContext), not a screen, so a download still
// writes the file after the Item Schema screen was left. When the server's download fails, the
// packaged copy takes the same path and becomes the cached copy.
class SchemaDownload : public QObject
{
    Q_OBJECT

public:
    enum class Source { Server, PackagedCopy };
    Q_ENUM(Source)

    static const QString &cacheFile();
    // The local name of a schema document's root element.
    static const QString &schemaRoot();
    static QUrl packagedCopy();

    // The file is written through `work`, off the UI thread; all three outlive this.
    SchemaDownload(platform::HttpClient &http, platform::AppStorage &storage, platform::OrderedWork &work,
                   QObject *parent = nullptr);

    // Both return false, and change nothing, while a download runs: one is tracked at a time.
    bool start(const QUrl &serverUrl);
    bool startPackagedCopy();
    // Ends the download under way, if any, writing nothing and reporting nothing but the
    // change of running: a stuck download must not keep the user from starting another.
    void cancel();

    bool isRunning() const { return m_running; }

    // Today's item catalogue, downloaded beside the schema and outliving the screen the same way.
    CatalogueDownload &catalogue() { return m_catalogue; }

signals:
    void runningChanged();
    void progress();
    // The cache file was replaced by the body from `source`, or kept as it was: when the write
    // failed or the body was no well-formed schema document.
    void written(services::SchemaDownload::Source source);
    // Even the packaged copy could not be read: nothing was written.
    void stopped();

private:
    void load(const QUrl &url, Source source);
    void completeHandler(const QByteArray &body);
    void failedHandler();
    void setRunning(bool running);

    platform::AppStorage &m_storage;
    platform::OrderedWork &m_work;
    platform::ByteStream m_stream;
    CatalogueDownload m_catalogue;
    Source m_source = Source::Server;
    bool m_running = false;
    quint64 m_attempt = 0; // which load a finished write belongs to
};

} // namespace services
