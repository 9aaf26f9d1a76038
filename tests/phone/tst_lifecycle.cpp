// Out of view (another app in front, the screen locked, the app suspended): the player's video
// pauses, its page stands still and the device may sleep; nothing of the app counts down in the
// background. Back in view the same screen shows, as it was, with nothing loaded again.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "app/Shell.h"
#include "platform/AppState.h"
#include "platform/WebViewLayer.h"
#include "support/ScreenHarness.h"
#include "ui/UndoBar.h"
#include "ui/WebViewScreen.h"

using testing_support::ScreenHarness;

Q_DECLARE_METATYPE(Qt::ApplicationState)

namespace {

const QVariantMap video{{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("url"), QStringLiteral("abc")}};

} // namespace

class LifecycleTest : public QObject
{
    Q_OBJECT

    static void outOfViewRows()
    {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<bool>("phone");
        QTest::newRow("hidden") << Qt::ApplicationHidden << false;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << false;
        QTest::newRow("inactive on a phone") << Qt::ApplicationInactive << true;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void inView_data()
    {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("inView");
        for (const bool phone : {false, true}) {
            const char *where = phone ? "phone" : "desktop";
            QTest::addRow("%s, active", where) << Qt::ApplicationActive << phone << true;
            // On a desktop another window has the focus and this one is still in sight.
            QTest::addRow("%s, inactive", where) << Qt::ApplicationInactive << phone << !phone;
            QTest::addRow("%s, hidden", where) << Qt::ApplicationHidden << phone << false;
            QTest::addRow("%s, suspended", where) << Qt::ApplicationSuspended << phone << false;
        }
    }
    void inView()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(bool, phone);
        QFETCH(bool, inView);
        QCOMPARE(platform::inForeground(state, phone), inView);
    }

    // Plasma Mobile and Phosh say so; elsewhere a touch screen without a mouse makes a phone.
    void phoneSession_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("phone");
        QTest::newRow("a desktop") << QByteArray() << QByteArray() << false;
        QTest::newRow("Plasma Mobile") << QByteArray("QT_QUICK_CONTROLS_MOBILE") << QByteArray("1") << true;
        QTest::newRow("mobile style off") << QByteArray("QT_QUICK_CONTROLS_MOBILE") << QByteArray("0") << false;
        QTest::newRow("Phosh") << QByteArray("XDG_CURRENT_DESKTOP") << QByteArray("Phosh:GNOME") << true;
        QTest::newRow("GNOME") << QByteArray("XDG_CURRENT_DESKTOP") << QByteArray("GNOME") << false;
    }
    void phoneSession()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, phone);
        qunsetenv("QT_QUICK_CONTROLS_MOBILE");
        qunsetenv("XDG_CURRENT_DESKTOP");
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        QCOMPARE(platform::isPhoneSession(), phone);
        if (!variable.isEmpty())
            qunsetenv(variable.constData());
    }

    // No shell's word, only a touch screen (the test platform names no mouse).
    void touchScreenMakesAPhone()
    {
        QVERIFY(!platform::isPhoneSession());
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        QVERIFY(platform::isPhoneSession());
    }

    void playerPausesOutOfView_data() { outOfViewRows(); }
    void playerPausesOutOfView()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(bool, phone);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        platform::Foreground &foreground = harness.stack().foreground();
        foreground.setPhone(phone);
        ui::Screen *player = harness.push(QStringLiteral("viewsMedia.VideoDetails"), video);
        QVERIFY(player);
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view);
        QVERIFY(harness.keepAwake().isHeld());
        QVERIFY(!view->suspended());

        foreground.follow(state);
        QVERIFY(view->suspended());
        QVERIFY(!harness.keepAwake().isHeld());
        QCOMPARE(harness.current(), player);

        foreground.follow(Qt::ApplicationActive);
        QCOMPARE(harness.current(), player);
        QCOMPARE(harness.webViews().lastView(), view);
        QCOMPARE(harness.webViews().createdCount(), 1);
        QCOMPARE(view->loadCount(), 1);
        QVERIFY(!view->suspended());
        QVERIFY(harness.keepAwake().isHeld());
        QCOMPARE(harness.keepAwake().acquireCount, 2);
    }

    // A desktop window that only lost the focus keeps playing and keeps the device awake.
    void playerPlaysOnInAnotherWindowsShadow()
    {
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.stack().foreground().setPhone(false);
        harness.push(QStringLiteral("viewsMedia.VideoDetails"), video);
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view);
        harness.stack().foreground().follow(Qt::ApplicationInactive);
        QVERIFY(!view->suspended());
        QVERIFY(harness.keepAwake().isHeld());
    }

    // The player pushed while out of view starts paused, and leaving it out of view leaves the
    // device free to sleep.
    void playerOpenedOutOfView()
    {
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.stack().foreground().follow(Qt::ApplicationHidden);
        harness.push(QStringLiteral("viewsMedia.VideoDetails"), video);
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view);
        QVERIFY(view->suspended());
        QVERIFY(!harness.keepAwake().isHeld());
        harness.stack().pop();
        QVERIFY(!harness.keepAwake().isHeld());
        harness.stack().foreground().follow(Qt::ApplicationActive);
        QVERIFY(!harness.keepAwake().isHeld());
    }

    // The undo offer's seconds count only while the app is in view.
    void undoOfferWaitsOutOfView_data() { outOfViewRows(); }
    void undoOfferWaitsOutOfView()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(bool, phone);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        platform::Foreground &foreground = harness.stack().foreground();
        foreground.setPhone(phone);
        ui::UndoBar *bar = harness.stack().undoBar();
        bar->offer(QStringLiteral("Feed deleted"), harness.context().databasePath(), QStringLiteral("users_rss"),
                   {QVariantMap{{QStringLiteral("url"), QStringLiteral("http://example.invalid/")}}});
        QVERIFY(bar->timer().isActive());

        foreground.follow(state);
        QVERIFY(!bar->timer().isActive());
        QVERIFY(bar->shown());

        foreground.follow(Qt::ApplicationActive);
        QVERIFY(bar->shown());
        QVERIFY(bar->timer().isActive());
        QVERIFY(bar->timer().interval() <= ui::UndoBar::offerMs);
        // A later offer has its whole time again.
        bar->expire();
        bar->offer(QStringLiteral("Feed deleted"), harness.context().databasePath(), QStringLiteral("users_rss"),
                   {QVariantMap{{QStringLiteral("url"), QStringLiteral("http://example.invalid/")}}});
        QCOMPARE(bar->timer().interval(), ui::UndoBar::offerMs);
    }

    // The real web view: its media are paused and the page frozen, then it goes on where it
    // stood, without loading again.
    void realViewFreezesAndResumes()
    {
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(360, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform::QuickWebViewFactory factory;
        factory.setWindow(&window);
        factory.setEngine(&engine);
        std::unique_ptr<platform::WebView> view(factory.create(nullptr));
        QVERIFY(view);
        QQuickItem *surface = testing_support::webSurface(window);
        QVERIFY(surface);
        view->setGeometry(QRect(0, 56, 360, 300));
        // Each media element's pause is counted in the page's title.
        view->loadHtml(QStringLiteral("<html><head><title>playing</title></head><body><video></video><audio></audio>"
                                      "<script>let pauses = 0;"
                                      "HTMLMediaElement.prototype.pause = function() { document.title = 'paused ' + (++pauses) };"
                                      "</script></body></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(view->endedLoads() > 0, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("title").toString(), QStringLiteral("playing"), 20000);
        const int loads = view->endedLoads();
        const int active = surface->property("lifecycleState").toInt();

        view->setSuspended(true);
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("title").toString(), QStringLiteral("paused 2"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(surface->property("lifecycleState").toInt() != active, 20000);
        QVERIFY(!surface->isVisible());

        view->setSuspended(false);
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("lifecycleState").toInt(), active, 20000);
        QVERIFY(surface->isVisible());
        QCOMPARE(view->endedLoads(), loads);
        QCOMPARE(surface->property("title").toString(), QStringLiteral("paused 2"));
    }
};

int main(int argc, char **argv)
{
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    LifecycleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
