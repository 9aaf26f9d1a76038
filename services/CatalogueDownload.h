#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <utility>

#include "platform/HttpClient.h"
#include "services/Settings.h"

namespace platform {
class AppStorage;
class OrderedWork;
}

namespace services {

// The catalogue's folder, over HTTPS as the build names it (a stand-in's scheme when the
// settings override it); empty when the setting is no http(s) address.
QUrl catalogueFolder(const Settings &settings);
// A catalogue picture: the path of the address the catalogue names, asked of the build's
// catalogue picture host. Empty for an address that is no http(s) address with a host.
QString cataloguePicture(const Settings &settings, const QString &address);

// The download of today's item catalogue, file after file, into its cache file. Only a whole
// catalogue replaces the file: every file must arrive and read as a list of items, so a
// refusal page, a cut body or an empty list leaves the last good copy in place. Owned with
// the schema's download, so it still writes the file after the screen was left.
class CatalogueDownload : public QObject
{
    Q_OBJECT

public:
    static const QString &cacheFile();
    // Each file and the whole catalogue at most (today's are a few MB, the skins some more).
    static constexpr qint64 largestFile = 32 * 1024 * 1024;
    static constexpr qint64 largestTotal = 64 * 1024 * 1024;

    CatalogueDownload(platform::HttpClient &http, platform::AppStorage &storage, platform::OrderedWork &work,
                      QObject *parent = nullptr);

    // `base` is the catalogue's folder ("https://host/CSGO-API/api/en/"). False, and nothing
    // changes, while a download runs.
    bool start(const QUrl &base);
    // Ends the download under way, writing nothing and reporting nothing but the change of running.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void runningChanged();
    void progress();
    // The cache file now holds the catalogue just downloaded.
    void written();
    // A file failed, was no list of items, or the write failed: the cache file is as it was.
    void failed();

private:
    void fetchNext();
    void completeHandler(const QByteArray &body);
    void finish(bool ok);
    void setRunning(bool running);

    platform::AppStorage &m_storage;
    platform::OrderedWork &m_work;
    platform::ByteStream m_stream;
    QUrl m_base;
    QList<std::pair<QByteArray, QByteArray>> m_bodies;
    qint64 m_received = 0;
    bool m_running = false;
    quint64 m_attempt = 0;
};

} // namespace services
