#pragma once

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

#include "platform/SystemBrowser.h"

#include "services/Settings.h"

class QNetworkAccessManager;
class QObject;
class QQuickWebEngineProfile;
namespace standin { class StandInServer; }

namespace app {

// The demo's sample data: `given` (--data) when set, else the installed copy, found from the
// executable's own folder so that the demo works at any install prefix (and in the build tree,
// which holds a link to the sources' demo/ at the same place).
QString demoDataDir(const QString &given, const QString &applicationDir);

// Has the demo's stand-in answer as the services of `forms` do where the same request got another
// reply over the years: in today's forms a profile names its groups (all but the primary one) by
// id alone, from the data's "today" folder.
void serveDemoForms(standin::StandInServer &server, services::ServiceForms forms);

// Every address the demo asks for is answered by its stand-in on 127.0.0.1: the real picture
// hosts that packaged files name (achievement pictures) go there with their path, and so do
// addresses of the stand-in saved by an earlier run on another port. Any other host is refused
// and noted, never asked.
class DemoNetwork
{
public:
    explicit DemoNetwork(QString standInHostAndPort);
    ~DemoNetwork();
    DemoNetwork(const DemoNetwork &) = delete;
    DemoNetwork &operator=(const DemoNetwork &) = delete;

    enum class Verdict { Unchanged, Routed, Refused };
    struct Route
    {
        Verdict verdict;
        QUrl url; // what to ask for instead (Routed)
    };
    // Addresses without a network scheme (qrc:, file:, data:, about:) are left alone.
    Route route(const QUrl &url) const;
    // Whether `url` already names the stand-in: what a redirect may lead to, or the browser open.
    bool leadsToStandIn(const QUrl &url) const;

    // Thread-safe: QML loads pictures on threads of its own.
    QNetworkAccessManager *createManager(QObject *parent);
    // The WebEngine profile the app's web views use gets the same rule.
    void guardWebViews();
    // What the demo hands to the system (tapped links of its pages, an item's own address): an
    // address of the stand-in goes on to `outside`; anything else, another host or a scheme that
    // leaves the demo (steam:, mailto:), is refused and noted. `outside` outlives the result.
    std::unique_ptr<platform::SystemBrowser> createBrowser(platform::SystemBrowser &outside);

    // Every address refused so far, in order.
    QStringList refused() const;

    // Notes a refused address (also called by the managers and the web views).
    void noteRefused(const QUrl &url);

private:
    class WebInterceptor;
    class Browser;

    QString m_standIn;
    mutable QMutex m_mutex;
    QStringList m_refused;
    std::unique_ptr<WebInterceptor> m_webInterceptor;
    QPointer<QQuickWebEngineProfile> m_profile; // gone with the application object
};

} // namespace app
