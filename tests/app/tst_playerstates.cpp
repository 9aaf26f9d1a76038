// The player's own states over the real web view, against the stand-in: a busy indicator
// while the player's page loads, and the app's own words where it cannot be shown (a server's
// "Internal Server Error" page, a dropped connection), never the engine's white page or the
// server's error text. Today's player plays only for a page that names the app embedding it.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "app/Shell.h"
#include "platform/WebViewLayer.h"
#include "services/YouTubeRequests.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"
#include "ui/WebViewScreen.h"

using standin::StandInServer;
using testing_support::ScreenHarness;

class PlayerStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void playerShowsItsOwnStates_data()
    {
        QTest::addColumn<int>("forms");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("state"); // "shown", "loading" or "failed"
        const QList<QPair<const char *, services::ServiceForms>> allForms{
            {"seed", services::ServiceForms::Seed}, {"today", services::ServiceForms::Today}};
        for (const auto &[name, forms] : allForms) {
            const auto row = [name = name](const char *what) -> QTestData & { return QTest::addRow("%s: %s", name, what); };
            row("the player's page") << int(forms) << int(StandInServer::Fault::None) << "shown";
            row("still on its way") << int(forms) << int(StandInServer::Fault::Stall) << "loading";
            row("Internal Server Error") << int(forms) << int(StandInServer::Fault::Http500) << "failed";
            row("not found") << int(forms) << int(StandInServer::Fault::Http404) << "failed";
            row("connection dropped") << int(forms) << int(StandInServer::Fault::DropConnection) << "failed";
        }
    }

    void playerShowsItsOwnStates()
    {
        QFETCH(int, forms);
        QFETCH(int, fault);
        QFETCH(QString, state);
        ScreenHarness harness{QString(), services::ServiceForms(forms)};
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("embed"), StandInServer::Fault(fault));
        QQmlEngine engine;
        QQuickWindow window;
        platform::QuickWebViewFactory factory;
        QVERIFY(showRealWebViews(harness, engine, window, factory));

        auto *screen = harness.push<ui::WebViewScreen>(QStringLiteral("viewsMedia.VideoDetails"), video());
        QVERIFY(screen && screen->webView());
        QQuickItem *surface = testing_support::webSurface(window);
        QVERIFY(surface);
        QVERIFY(harness.loadCurrentPage());
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *busy = ScreenHarness::findItem(page, QStringLiteral("playerBusy"));
        QQuickItem *failed = ScreenHarness::findItem(page, QStringLiteral("playerFailed"));
        QVERIFY(busy && failed);

        if (state == QLatin1String("loading")) {
            QTRY_VERIFY_WITH_TIMEOUT(!harness.server().requests(QStringLiteral("embed")).isEmpty(), 20000);
            QVERIFY(screen->pageLoading());
            QVERIFY(busy->isVisible());
            QVERIFY(!failed->isVisible());
            QCOMPARE(surface->opacity(), 0.0);
        } else if (state == QLatin1String("failed")) {
            QTRY_VERIFY_WITH_TIMEOUT(screen->pageFailed(), 20000);
            QVERIFY(failed->isVisible());
            QVERIFY(!busy->isVisible());
            QCOMPARE(surface->opacity(), 0.0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!screen->pageLoading(), 20000);
            QVERIFY(!screen->pageFailed());
            QVERIFY(!busy->isVisible());
            QVERIFY(!failed->isVisible());
            QCOMPARE(surface->opacity(), 1.0);
        }
        harness.stack().pop();
        harness.server().stop(); // a stalled page is let go
    }

    // Today's player answers a page without a Referer with its configuration error instead of
    // the video; the app's request names the app, so the player itself shows.
    void todaysPlayerIsAskedForWithTheAppsReferer()
    {
        ScreenHarness harness(QString(), services::ServiceForms::Today);
        QVERIFY(harness.createDatabase());
        QQmlEngine engine;
        QQuickWindow window;
        platform::QuickWebViewFactory factory;
        QVERIFY(showRealWebViews(harness, engine, window, factory));

        auto *screen = harness.push<ui::WebViewScreen>(QStringLiteral("viewsMedia.VideoDetails"), video());
        QVERIFY(screen && screen->webView());
        QQuickItem *surface = testing_support::webSurface(window);
        QVERIFY(surface);
        QTRY_VERIFY_WITH_TIMEOUT(screen->webView()->endedLoads() > 0, 20000);
        QVERIFY(!screen->pageFailed());
        const QStringList referers = harness.server().referers(QStringLiteral("embed"));
        QVERIFY(!referers.isEmpty());
        for (const QString &referer : referers)
            QCOMPARE(referer, services::embeddedPlayerReferrer(harness.settings()).toString());
        // The stand-in's player is titled by the video id, its error screen "YouTube".
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("title").toString(), QStringLiteral("abc"), 20000);
        harness.stack().pop();
    }

private:
    static QVariantMap video()
    {
        return {{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("url"), QStringLiteral("abc")}};
    }

    // The real web view, in a window of its own.
    static bool showRealWebViews(ScreenHarness &harness, QQmlEngine &engine, QQuickWindow &window,
                                 platform::QuickWebViewFactory &factory)
    {
        window.resize(360, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        factory.setWindow(&window);
        factory.setEngine(&engine);
        harness.webViews().createWith(&factory);
        return true;
    }
};

int main(int argc, char **argv)
{
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    PlayerStatesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playerstates.moc"
