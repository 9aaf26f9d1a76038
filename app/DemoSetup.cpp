#include "app/DemoSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include "tools/standin/Content.h"
#include "tools/standin/StandInServer.h"

namespace app {

void serveDemoForms(standin::StandInServer &server, services::ServiceForms forms)
{
    server.setOverlay(forms == services::ServiceForms::Today ? QStringLiteral("today") : QString());
}

QString demoDataDir(const QString &given, const QString &applicationDir)
{
    if (!given.isEmpty())
        return given;
    return QDir::cleanPath(applicationDir + QLatin1Char('/') + QStringLiteral(VORANDEL_DEMO_DIR_FROM_BIN));
}

namespace {

bool isNetworkScheme(const QString &scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("ws"), QStringLiteral("wss")};
    return schemes.contains(scheme);
}

bool isLoopback(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
}

bool isPictureHost(const QUrl &url)
{
    const QByteArray origin = (url.scheme() + QStringLiteral("://") + url.host()).toLatin1();
    return url.port() == -1 && standin::pictureHostPrefixes().contains(origin);
}

// The answer to a refused address: an error, at once, without touching the network.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("The demo has no network: only its stand-in is asked."));
        setFinished(true);
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(ContentAccessDenied);
            emit finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class RoutingManager : public QNetworkAccessManager
{
public:
    RoutingManager(DemoNetwork &network, QObject *parent) : QNetworkAccessManager(parent), m_network(network) {}

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        const DemoNetwork::Route route = m_network.route(request.url());
        if (route.verdict == DemoNetwork::Verdict::Refused) {
            m_network.noteRefused(request.url());
            return new RefusedReply(operation, request, this);
        }
        QNetworkRequest routed(request);
        if (route.verdict == DemoNetwork::Verdict::Routed)
            routed.setUrl(route.url);
        const bool manual = redirectPolicyOf(request) == QNetworkRequest::ManualRedirectPolicy;
        if (!manual)
            routed.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, routed, outgoingData);
        if (!manual)
            connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl &target) { verify(reply, target); });
        return reply;
    }

private:
    QNetworkRequest::RedirectPolicy redirectPolicyOf(const QNetworkRequest &request) const
    {
        const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
        return policy.isValid() ? policy.value<QNetworkRequest::RedirectPolicy>() : redirectPolicy();
    }

    // A redirect is followed only to the stand-in itself; any other address, one that the rule
    // would route included, is refused and noted as if it had been asked for.
    void verify(QNetworkReply *reply, const QUrl &target)
    {
        if (m_network.leadsToStandIn(target)) {
            emit reply->redirectAllowed();
            return;
        }
        m_network.noteRefused(target);
        reply->abort();
    }

    DemoNetwork &m_network;
};

} // namespace

class DemoNetwork::WebInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    explicit WebInterceptor(DemoNetwork &network) : m_network(network) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const Route route = m_network.route(info.requestUrl());
        if (route.verdict == Verdict::Refused) {
            m_network.noteRefused(info.requestUrl());
            info.block(true);
        } else if (route.verdict == Verdict::Routed) {
            info.redirect(route.url);
        }
    }

private:
    DemoNetwork &m_network;
};

class DemoNetwork::Browser : public platform::SystemBrowser
{
public:
    Browser(DemoNetwork &network, platform::SystemBrowser &outside) : m_network(network), m_outside(outside) {}

    void openUrl(const QUrl &url) override
    {
        if (m_network.leadsToStandIn(url))
            m_outside.openUrl(url);
        else
            m_network.noteRefused(url);
    }

private:
    DemoNetwork &m_network;
    platform::SystemBrowser &m_outside;
};

DemoNetwork::DemoNetwork(QString standInHostAndPort) : m_standIn(std::move(standInHostAndPort)) {}

DemoNetwork::~DemoNetwork()
{
    if (m_profile)
        m_profile->setUrlRequestInterceptor(nullptr);
}

bool DemoNetwork::leadsToStandIn(const QUrl &url) const
{
    return isNetworkScheme(url.scheme()) && route(url).verdict == Verdict::Unchanged;
}

DemoNetwork::Route DemoNetwork::route(const QUrl &url) const
{
    if (!isNetworkScheme(url.scheme()))
        return {Verdict::Unchanged, url};
    const bool standIn = isLoopback(url.host());
    if (standIn && url.scheme() == QLatin1String("http")
        && QStringLiteral("%1:%2").arg(url.host()).arg(url.port(80)) == m_standIn)
        return {Verdict::Unchanged, url};
    if (!standIn && !isPictureHost(url))
        return {Verdict::Refused, {}};
    QUrl routed(QStringLiteral("http://") + m_standIn);
    routed.setPath(url.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    routed.setQuery(url.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return {Verdict::Routed, routed};
}

QNetworkAccessManager *DemoNetwork::createManager(QObject *parent)
{
    return new RoutingManager(*this, parent);
}

void DemoNetwork::guardWebViews()
{
    if (m_webInterceptor)
        return;
    m_webInterceptor = std::make_unique<WebInterceptor>(*this);
    m_profile = QQuickWebEngineProfile::defaultProfile();
    m_profile->setUrlRequestInterceptor(m_webInterceptor.get());
}

std::unique_ptr<platform::SystemBrowser> DemoNetwork::createBrowser(platform::SystemBrowser &outside)
{
    return std::make_unique<Browser>(*this, outside);
}

QStringList DemoNetwork::refused() const
{
    QMutexLocker lock(&m_mutex);
    return m_refused;
}

void DemoNetwork::noteRefused(const QUrl &url)
{
    QMutexLocker lock(&m_mutex);
    m_refused.append(url.toString());
}

} // namespace app
