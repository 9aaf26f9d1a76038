#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace platform {
class AppStorage;
class ByteStream;
class HttpClient;
class OrderedWork;
}

namespace services {

// The stats summaries' second downloads: a raw copy of a player's stats reply, kept as the
// cached reply file the summary falls back to when its request fails. The composition root
// owns them, not a screen, so a download still saves the file when the user moves on before it
// has finished. One runs per file; a newer one replaces one still running. The body is checked
// and written off the UI thread, and only one that reads back as a stats reply holding the
// player's figures replaces the file (a garbled or oversized answer, an error page sent with
// status 200 or a refusal must not overwrite the last good copy). Status, progress and failures change nothing.
class StatsBackups : public QObject
{
    Q_OBJECT
public:
    // The file is written through `work`; all three outlive this.
    StatsBackups(platform::HttpClient &http, platform::AppStorage &storage, platform::OrderedWork &work,
                 QObject *parent = nullptr);
    ~StatsBackups() override;

    // Downloads `url` into `fileName` (relative to the storage), in place of a download of that
    // file still running.
    void start(const QString &fileName, const QUrl &url);
    // Ends the download of `fileName` and drops every write of it not yet made: once this
    // returns, only a later start() can bring the file back.
    void stop(const QString &fileName);

    // Some download is still receiving.
    bool isDownloading() const { return !m_downloads.isEmpty(); }
    // Nothing is downloading, and no write is waiting or under way.
    bool isIdle() const { return m_downloads.isEmpty() && m_pendingWrites == 0; }

private:
    struct Writes;

    void retire(const QString &fileName);
    void write(const QString &fileName, quint64 ticket, const QByteArray &body);

    platform::HttpClient &m_http;
    platform::AppStorage &m_storage;
    platform::OrderedWork &m_work;
    QHash<QString, platform::ByteStream *> m_downloads; // children, by the file they save
    // Each download gets the next ticket: a write is made only while its file was not stopped
    // since, and no newer download of the file has written it.
    quint64 m_nextTicket = 1;
    int m_pendingWrites = 0;
    std::shared_ptr<Writes> m_writes;
};

} // namespace services
