#include "platform/HttpGet.h"

#include "platform/AppStorage.h"
#include "platform/GetRequests_p.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace platform {

namespace {

std::chrono::milliseconds timeoutOverride{0};

// Errors that still leave a whole HTTP reply behind them (the status says what went wrong).
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError // 400
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

HttpGet::HttpGet(HttpClient &http, QObject *parent)
    : QObject(parent), m_http(http), m_timeout(timeoutOverride.count() > 0 ? timeoutOverride : defaultTimeout)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpGet::fail);
}

HttpGet::~HttpGet()
{
    abort();
}

void HttpGet::setDefaultTimeoutForTesting(std::chrono::milliseconds timeout)
{
    timeoutOverride = timeout;
}

void HttpGet::setRequestHeader(const QByteArray &name, const QByteArray &value)
{
    m_headers.append({name, value});
}

void HttpGet::send(const QUrl &url)
{
    abort();
    m_url = url;
    m_contentType.clear();
    m_failedTooLarge = false;
    if (detail::isUnreadableLocalFile(url)) {
        detail::failLater(this, m_attempt, [this] { emit failed(); });
        return;
    }
    m_reply = detail::startGet(m_http.network(), url, m_timeout, {m_headers, m_sameOriginRedirectsOnly});
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (detail::declaresMoreThan(m_reply, m_maximumSize))
            failTooLarge();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpGet::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &HttpGet::finish);
    m_deadline.start(m_timeout);
}

void HttpGet::abort()
{
    ++m_attempt;
    detail::discard(release(), this);
    m_body.clear();
}

QNetworkReply *HttpGet::release()
{
    m_deadline.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    return reply;
}

void HttpGet::readBody()
{
    if (!detail::appendArrived(m_reply, m_body, m_maximumSize))
        failTooLarge();
}

void HttpGet::finish()
{
    QNetworkReply *reply = release();
    reply->deleteLater();
    QByteArray body = std::exchange(m_body, {});
    detail::appendArrived(reply, body, m_maximumSize);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const bool local = !status.isValid();
    // A redirect left unfollowed is the answer: its status tells where it would have led.
    const bool unfollowed = m_sameOriginRedirectsOnly && reply->error() == QNetworkReply::InsecureRedirectError;
    if (local ? reply->error() != QNetworkReply::NoError : !isHttpStatusError(reply->error()) && !unfollowed) {
        emit failed();
        return;
    }
    if (body.size() > m_maximumSize) {
        m_failedTooLarge = true;
        emit failed();
        return;
    }
    emit answered(local ? 200 : status.toInt(), body);
}

void HttpGet::fail()
{
    abort();
    emit failed();
}

void HttpGet::failTooLarge()
{
    abort();
    m_failedTooLarge = true;
    emit failed();
}

} // namespace platform
