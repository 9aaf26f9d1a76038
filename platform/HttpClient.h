#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>
#include <functional>

#include "platform/Xml.h"

namespace platform {

class OrderedWork;

// The app's one network access manager. Screens do not use it directly: they own request
// objects (XmlService, ByteStream) built over it.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    // Replies are parsed through `work` (the app's, which outlives this). Uses `network` (and
    // takes it over) instead of a plain manager; null: a plain one.
    explicit HttpClient(OrderedWork &work, QNetworkAccessManager *network = nullptr, QObject *parent = nullptr);
    QNetworkAccessManager &network() { return *m_network; }
    OrderedWork &work() { return m_work; }

private:
    OrderedWork &m_work;
    QNetworkAccessManager *m_network;
};

// A GET whose body is read as XML. http(s), file: and qrc: addresses behave the same, so a
// cached reply file can be read in place of the server.
class XmlService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 defaultMaximumSize = 32 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    explicit XmlService(HttpClient &http, QObject *parent = nullptr);
    ~XmlService() override;

    // Test knob: the time-out that request objects built from now on start with, so that tests
    // can stall a server without waiting half a minute. Zero restores defaultTimeout.
    static void setDefaultTimeoutForTesting(std::chrono::milliseconds timeout);

    void setUrl(const QUrl &url) { m_url = url; }
    QUrl url() const { return m_url; }
    // The whole request must complete within this time.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void setMaximumSize(qint64 bytes) { m_maximumSize = bytes; }

    // Starts the GET; a request still in flight is abandoned without a signal.
    void send();
    void abort();
    bool isRunning() const { return m_reply != nullptr || m_parsing; }
    // The HTTP status behind the last fault: 0 when no answer came (no connection, time-out),
    // a 2xx status when the body was what failed (not XML, too large).
    int faultStatus() const { return m_faultStatus; }

signals:
    // `root` is null when the body was empty.
    void result(const platform::xml::Node &root);
    // Transport error, status outside 2xx, malformed body, body too large, or time-out.
    void fault();

private:
    void readBody();
    void finish();
    void fail();
    QNetworkReply *release();
    void readLocalFile();
    void parseInBackground(std::function<xml::Document()> parse, qint64 bytes, int status);

    HttpClient &m_http;
    QUrl m_url;
    // The body (or a local file, read without the network layer) is parsed off the UI thread;
    // the ticket tells the parse of the current request from abandoned ones.
    bool m_parsing = false;
    quint64 m_parseTicket = 0;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    qint64 m_maximumSize = defaultMaximumSize;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    int m_faultStatus = 0;
};

// A raw download with progress, for cached reply files.
class ByteStream : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 defaultMaximumSize = 64 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    // How long a download may run in all: one `period` at first, one more each time at least
    // `usefulBytes` arrived during the period just ended, and never longer than `longest`. So a
    // server that sends a byte now and then cannot hold a download open for ever.
    struct Deadline
    {
        std::chrono::milliseconds period{60000};
        qint64 usefulBytes = 60 * 1024;
        std::chrono::milliseconds longest{15 * 60000};
    };

    explicit ByteStream(HttpClient &http, QObject *parent = nullptr);
    ~ByteStream() override;

    // As XmlService::setDefaultTimeoutForTesting, for downloads.
    static void setDefaultTimeoutForTesting(std::chrono::milliseconds timeout);
    // Test knob: the deadline that downloads built from now on start with; nullopt restores the
    // default.
    static void setDefaultDeadlineForTesting(std::optional<Deadline> deadline);

    // Inactivity limit: a download silent for this long fails.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void setDeadline(const Deadline &deadline) { m_deadline = deadline; }
    void setMaximumSize(qint64 bytes) { m_maximumSize = bytes; }

    // Starts a download; one still running is abandoned without a signal.
    void load(const QUrl &url);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

signals:
    // `total` is -1 while the size is unknown.
    void progress(qint64 received, qint64 total);
    void complete(const QByteArray &body);
    void failed();

private:
    void readBody();
    void finish();
    void fail();
    void startPeriod();
    void periodEnded();
    QNetworkReply *release();

    HttpClient &m_http;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    Deadline m_deadline;
    qint64 m_maximumSize = defaultMaximumSize;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_period;
    std::chrono::milliseconds m_elapsed{0};
    std::chrono::milliseconds m_periodLength{0};
    qint64 m_bytesAtPeriodStart = 0;
    quint64 m_attempt = 0; // abandoned and replaced requests, for reports made later
};

} // namespace platform
