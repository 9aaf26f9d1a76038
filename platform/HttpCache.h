#pragma once

#include <QHash>
#include <QNetworkDiskCache>
#include <QString>

class QNetworkAccessManager;

namespace platform {

class AppStorage;

// The HTTP cache on disk, in app storage under "cache/http" (left out of backups). A reply the
// server gave validators for (ETag, Last-Modified) is kept, so that the next request for it is
// a conditional one and a 304 costs no body.
class HttpDiskCache : public QNetworkDiskCache
{
    Q_OBJECT
public:
    enum class Freshness {
        // Every request reaches the server (conditionally when a copy is kept), and an error
        // status reaches the caller instead of a stale copy: for the replies the screens load
        // again on each visit.
        AlwaysAsk,
        // The server's own freshness rules (pictures): a fresh copy is used without asking.
        ServerRules,
    };

    static constexpr qint64 requestsCapacity = 16 * 1024 * 1024;
    static constexpr qint64 picturesCapacity = 48 * 1024 * 1024;
    static constexpr qint64 pagesCapacity = 8 * 1024 * 1024;

    HttpDiskCache(Freshness freshness, QObject *parent = nullptr);

    QNetworkCacheMetaData metaData(const QUrl &url) override;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;
    QIODevice *data(const QUrl &url) override;
    bool remove(const QUrl &url) override;

private:
    struct Pending
    {
        QNetworkCacheMetaData metaData;
        qint64 start = 0; // what the device held before the body
    };

    bool holdsWholeBody(const QUrl &url, const QNetworkCacheMetaData &metaData);
    void keepToSize();

    Freshness m_freshness;
    QHash<QIODevice *, Pending> m_pending;
    bool m_recording = false;
};

// What a manager's cache is for; each has a folder of its own, since a disk cache must not be
// shared between managers.
enum class HttpCacheUse {
    Requests, // the app's requests (XML, JSON, raw downloads)
    Pages,    // the QML engine's own manager
    Pictures, // the QML picture loader's manager (its own thread)
};

// The folder, relative to app storage, that holds the cache for `use`.
QString httpCacheFolder(HttpCacheUse use);

// Gives `network` a disk cache for `use` in `storage`, marking the cache folders as left out
// of backups. Without a usable folder the manager stays without a cache and loads everything
// from the network. Callable from any thread, for a manager of that thread.
bool attachHttpCache(QNetworkAccessManager &network, AppStorage &storage, HttpCacheUse use);

} // namespace platform
