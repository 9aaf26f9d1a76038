// The player's own states over the real web view, against the stand-in: a busy indicator
// while the player's page loads, and the app's own words where it cannot be shown (a server's
// "Internal Server Error" page, a dropped connection), never the engine's white page or the
// server's error text.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "app/Shell.h"
#include "platform/WebViewLayer.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"
#include "ui/WebViewScreen.h"

using standin::StandInServer;
using testing_support::ScreenHarness;

namespace {

QQuickItem *webSurface(QQuickWindow &window)
{
    const QList<QQuickItem *> items = window.contentItem()->childItems();
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickWebEngineView"))
            return item;
    }
    return nullptr;
}

} // namespace

class PlayerStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void playerShowsItsOwnStates_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("state"); // "shown", "loading" or "failed"
        QTest::newRow("the player's page") << int(StandInServer::Fault::None) << "shown";
        QTest::newRow("still on its way") << int(StandInServer::Fault::Stall) << "loading";
        QTest::newRow("Internal Server Error") << int(StandInServer::Fault::Http500) << "failed";
        QTest::newRow("not found") << int(StandInServer::Fault::Http404) << "failed";
        QTest::newRow("connection dropped") << int(StandInServer::Fault::DropConnection) << "failed";
    }

    void playerShowsItsOwnStates()
    {
        QFETCH(int, fault);
        QFETCH(QString, state);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("embed"), StandInServer::Fault(fault));
        // The real web view, in a window of its own.
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(360, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform::QuickWebViewFactory factory;
        factory.setWindow(&window);
        factory.setEngine(&engine);
        harness.webViews().createWith(&factory);

        const QVariantMap video{{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("url"), QStringLiteral("abc")}};
        auto *screen = harness.push<ui::WebViewScreen>(QStringLiteral("viewsMedia.VideoDetails"), video);
        QVERIFY(screen && screen->webView());
        QQuickItem *surface = webSurface(window);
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
};

int main(int argc, char **argv)
{
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    PlayerStatesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playerstates.moc"
