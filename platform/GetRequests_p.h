#pragma once
// What every GET of the HTTP layer does alike: how a request starts, how a declared length is
// checked against a limit, and how a reply is let go. Private to platform/.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <algorithm>
#include <chrono>

#include "platform/AppStorage.h"

namespace platform::detail {

// The network layer opens a local file on the calling thread, and opening a named pipe waits
// for a writer: only a regular file is handed to it.
inline bool isUnreadableLocalFile(const QUrl &url)
{
    return url.isLocalFile() && !isRegularFile(url.toLocalFile());
}

// Reports a failure as a later event, as the network layer would, unless the request was
// abandoned or replaced meanwhile (`attempt` counts them).
template<typename Receiver, typename Report>
void failLater(Receiver *receiver, const quint64 &attempt, Report report)
{
    QMetaObject::invokeMethod(
        receiver, [&attempt, seen = attempt, report] {
            if (attempt == seen)
                report();
        },
        Qt::QueuedConnection);
}

// What a GET may ask beyond the defaults: headers of its own (a cookie), and redirects followed
// only within the address's own origin.
struct GetOptions
{
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool sameOriginRedirectsOnly = false;
};

inline QNetworkReply *startGet(QNetworkAccessManager &network, const QUrl &url, std::chrono::milliseconds timeout,
                               const GetOptions &options = {})
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         options.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                                         : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    for (const auto &[name, value] : options.headers)
        request.setRawHeader(name, value);
    return network.get(request);
}

// The body's length as the reply's header declares it, or -1 when it declares none.
inline qint64 declaredLength(QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

inline bool declaresMoreThan(QNetworkReply *reply, qint64 maximumSize)
{
    return declaredLength(reply) > maximumSize;
}

// Appends what has arrived to `body`, read straight into it. The first read reserves the
// declared length (when it is within `maximumSize`), so a body of megabytes is not copied again
// each time it outgrows its buffer, a copy into fresh memory that held the UI thread for
// milliseconds. Returns false once the body is larger than `maximumSize`.
// A body of up to a megabyte stays in the reply until it has finished (its copy then takes
// well under a millisecond): Qt 6.4 keeps a compressed (gzip) reply in its disk cache only
// when it is read after it finished. Larger ones are read as they come (and not kept).
inline bool appendArrived(QNetworkReply *reply, QByteArray &body, qint64 maximumSize)
{
    constexpr qint64 readAtEndUpTo = 1024 * 1024;
    if (body.isEmpty() && !reply->isFinished() && reply->bytesAvailable() <= readAtEndUpTo)
        return true;
    if (body.isEmpty() && body.capacity() == 0) {
        const qint64 length = declaredLength(reply);
        if (length > 0 && length <= maximumSize)
            body.reserve(qsizetype(length));
    }
    const qint64 available = reply->bytesAvailable();
    if (available > 0) {
        const qsizetype at = body.size();
        body.resize(at + qsizetype(available));
        const qint64 got = reply->read(body.data() + at, available);
        body.resize(at + qsizetype(std::max<qint64>(got, 0)));
    }
    return body.size() <= maximumSize;
}

// Ends a reply so that none of its signals reaches `receiver` any more.
inline void discard(QNetworkReply *reply, QObject *receiver)
{
    if (!reply)
        return;
    QObject::disconnect(reply, nullptr, receiver, nullptr);
    reply->abort();
    reply->deleteLater();
}

} // namespace platform::detail
