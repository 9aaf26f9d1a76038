#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace testing_support {

// Pages load pictures through their engine: anything but the stand-in on 127.0.0.1 fails at once,
// so that a test never asks a real host (the packaged schema names the real picture servers) nor
// leaves a name look-up running at exit.
class LoopbackOnlyAccess : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        const QUrl url = request.url();
        const bool network = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!network || url.host() == QLatin1String("127.0.0.1"))
            return QNetworkAccessManager::createRequest(operation, request, data);
        QNetworkRequest refused(request);
        QUrl outside = url;
        outside.setScheme(QStringLiteral("outside-the-stand-in"));
        refused.setUrl(outside);
        return QNetworkAccessManager::createRequest(operation, refused, data);
    }
};

} // namespace testing_support
