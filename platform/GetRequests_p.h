#pragma once
// What every GET of the HTTP layer does alike: how a request starts, how a declared length is
// checked against a limit, and how a reply is let go. Private to platform/.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <chrono>

namespace platform::detail {

inline QNetworkReply *startGet(QNetworkAccessManager &network, const QUrl &url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    return network.get(request);
}

inline bool declaresMoreThan(QNetworkReply *reply, qint64 maximumSize)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > maximumSize;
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
