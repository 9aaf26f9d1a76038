#include "platform/HttpClient.h"

#include "platform/GetRequests_p.h"
#include "platform/OrderedWork.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

using detail::declaresMoreThan;
using detail::discard;
using detail::startGet;

// Local files carry no HTTP status; for them the absence of an error is success.
bool succeeded(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true;
    const int code = status.toInt();
    return code >= 200 && code <= 299;
}

int httpStatus(QNetworkReply *reply)
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

std::chrono::milliseconds xmlTimeoutOverride{0};
std::chrono::milliseconds streamTimeoutOverride{0};
std::optional<ByteStream::Deadline> streamDeadlineOverride;

std::chrono::milliseconds chosenTimeout(std::chrono::milliseconds override, std::chrono::milliseconds fallback)
{
    return override.count() > 0 ? override : fallback;
}

} // namespace

HttpClient::HttpClient(OrderedWork &work, QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_work(work), m_network(network ? network : new QNetworkAccessManager)
{
    m_network->setParent(this);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// --- XmlService

XmlService::XmlService(HttpClient &http, QObject *parent)
    : QObject(parent), m_http(http), m_timeout(chosenTimeout(xmlTimeoutOverride, defaultTimeout))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &XmlService::fail);
}

XmlService::~XmlService()
{
    abort();
}

void XmlService::setDefaultTimeoutForTesting(std::chrono::milliseconds timeout)
{
    xmlTimeoutOverride = timeout;
}

void XmlService::send()
{
    abort();
    m_faultStatus = 0;
    if (m_url.isLocalFile()) {
        readLocalFile();
        return;
    }
    m_reply = startGet(m_http.network(), m_url, m_timeout);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (declaresMoreThan(m_reply, m_maximumSize))
            fail();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &XmlService::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &XmlService::finish);
    m_deadline.start(m_timeout);
}

void XmlService::abort()
{
    discard(release(), this);
    m_body.clear();
    m_parsing = false;
    ++m_parseTicket;
}

// Outcomes come back through the app's ordered work, so every reply's result or fault reaches
// its screen as a later event on the UI thread, in the order the replies finished. A body
// under a megabyte parses in about a millisecond, less than the hop to a thread costs.
void XmlService::parseInBackground(std::function<xml::Document()> parse, qint64 bytes, int status)
{
    constexpr qint64 offThreadFrom = 1024 * 1024;
    m_parsing = true;
    const quint64 ticket = ++m_parseTicket;
    m_http.work().run<xml::Document>(this, std::move(parse), [this, ticket, status](xml::Document &&document) {
        if (!m_parsing || ticket != m_parseTicket)
            return;
        m_parsing = false;
        if (!document.isValid()) {
            m_faultStatus = status;
            emit fault();
            return;
        }
        emit result(document.root());
    }, bytes >= offThreadFrom);
}

// A cached reply file: read straight into the parser, without the network layer.
void XmlService::readLocalFile()
{
    const QString path = m_url.toLocalFile();
    parseInBackground([path, maximumSize = m_maximumSize] { return xml::Document::parseFile(path, maximumSize); },
                      QFileInfo(path).size(), 0);
}

QNetworkReply *XmlService::release()
{
    m_deadline.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    return reply;
}

void XmlService::readBody()
{
    if (!detail::appendArrived(m_reply, m_body, m_maximumSize))
        fail();
}

void XmlService::finish()
{
    QNetworkReply *reply = release();
    reply->deleteLater();
    QByteArray body = std::exchange(m_body, {});
    // A transport error (dropped, refused, cut short) counts as no answer, whatever status came first.
    const bool transportFailed = reply->error() != QNetworkReply::NoError
        && reply->error() <= QNetworkReply::UnknownNetworkError;
    const int status = transportFailed ? 0 : httpStatus(reply);
    if (!succeeded(reply)) {
        parseInBackground([] { return xml::Document(); }, 0, status);
        return;
    }
    detail::appendArrived(reply, body, m_maximumSize);
    if (body.size() > m_maximumSize) {
        parseInBackground([] { return xml::Document(); }, 0, status);
        return;
    }
    const qint64 size = body.size();
    parseInBackground([body = std::move(body)]() mutable { return xml::Document::parse(std::move(body)); }, size,
                      status);
}

void XmlService::fail()
{
    m_faultStatus = httpStatus(m_reply);
    abort();
    emit fault();
}

// --- ByteStream

ByteStream::ByteStream(HttpClient &http, QObject *parent)
    : QObject(parent), m_http(http), m_timeout(chosenTimeout(streamTimeoutOverride, defaultTimeout)),
      m_deadline(streamDeadlineOverride.value_or(Deadline{}))
{
    m_period.setSingleShot(true);
    m_period.setTimerType(Qt::PreciseTimer);
    connect(&m_period, &QTimer::timeout, this, &ByteStream::periodEnded);
}

ByteStream::~ByteStream()
{
    abort();
}

void ByteStream::setDefaultTimeoutForTesting(std::chrono::milliseconds timeout)
{
    streamTimeoutOverride = timeout;
}

void ByteStream::setDefaultDeadlineForTesting(std::optional<Deadline> deadline)
{
    streamDeadlineOverride = deadline;
}

void ByteStream::load(const QUrl &url)
{
    abort();
    if (detail::isUnreadableLocalFile(url)) {
        detail::failLater(this, m_attempt, [this] { emit failed(); });
        return;
    }
    m_reply = startGet(m_http.network(), url, m_timeout);
    m_elapsed = std::chrono::milliseconds(0);
    m_bytesAtPeriodStart = 0;
    startPeriod();
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (declaresMoreThan(m_reply, m_maximumSize))
            fail();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &ByteStream::readBody);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ByteStream::progress);
    connect(m_reply, &QNetworkReply::finished, this, &ByteStream::finish);
}

void ByteStream::abort()
{
    ++m_attempt;
    discard(release(), this);
    m_body.clear();
}

QNetworkReply *ByteStream::release()
{
    m_period.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    return reply;
}

void ByteStream::readBody()
{
    if (!detail::appendArrived(m_reply, m_body, m_maximumSize))
        fail();
}

void ByteStream::finish()
{
    QNetworkReply *reply = release();
    reply->deleteLater();
    QByteArray body = std::exchange(m_body, {});
    if (!succeeded(reply)) {
        emit failed();
        return;
    }
    detail::appendArrived(reply, body, m_maximumSize);
    if (body.size() > m_maximumSize) {
        emit failed();
        return;
    }
    emit complete(body);
}

void ByteStream::fail()
{
    abort();
    emit failed();
}

void ByteStream::startPeriod()
{
    m_periodLength = std::max(std::min(m_deadline.period, m_deadline.longest - m_elapsed), std::chrono::milliseconds(1));
    m_period.start(m_periodLength);
}

void ByteStream::periodEnded()
{
    if (!m_reply)
        return;
    m_elapsed += m_periodLength;
    const qint64 received = m_body.size() + m_reply->bytesAvailable();
    const bool useful = received - m_bytesAtPeriodStart >= m_deadline.usefulBytes;
    if (!useful || m_elapsed >= m_deadline.longest) {
        fail();
        return;
    }
    m_bytesAtPeriodStart = received;
    startPeriod();
}

} // namespace platform
