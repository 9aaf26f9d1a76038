#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

#include "platform/HttpClient.h"

namespace platform {

// A GET that hands over the status and the body of any HTTP reply, errors included, for
// services whose error replies carry meaning (a status and a small body). http(s), file: and
// qrc: addresses behave the same; a local file answers with status 200.
class HttpGet : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 defaultMaximumSize = 16 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    explicit HttpGet(HttpClient &http, QObject *parent = nullptr);
    ~HttpGet() override;

    // As XmlService::setDefaultTimeoutForTesting.
    static void setDefaultTimeoutForTesting(std::chrono::milliseconds timeout);

    void setMaximumSize(qint64 bytes) { m_maximumSize = bytes; }
    // Sent with every later request, e.g. a cookie.
    void setRequestHeader(const QByteArray &name, const QByteArray &value);
    // A redirect to another origin is then answered as it came (its 3xx status) instead of followed.
    void setSameOriginRedirectsOnly(bool only) { m_sameOriginRedirectsOnly = only; }

    // Starts the GET; one still in flight is abandoned without a signal.
    void send(const QUrl &url);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }
    QUrl url() const { return m_url; }
    // The Content-Type of the last reply that answered (empty for local files).
    QByteArray contentType() const { return m_contentType; }
    // The last failure was a body larger than the maximum size.
    bool failedTooLarge() const { return m_failedTooLarge; }

signals:
    // Any complete HTTP reply, whatever its status.
    void answered(int status, const QByteArray &body);
    // No reply: transport error, time-out, a body cut short or too large.
    void failed();

private:
    void readBody();
    void finish();
    void fail();
    void failTooLarge();
    QNetworkReply *release();

    HttpClient &m_http;
    QUrl m_url;
    std::chrono::milliseconds m_timeout;
    qint64 m_maximumSize = defaultMaximumSize;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    bool m_sameOriginRedirectsOnly = false;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QByteArray m_contentType;
    bool m_failedTooLarge = false;
    QTimer m_deadline;
    quint64 m_attempt = 0; // abandoned and replaced requests, for reports made later
};

} // namespace platform
