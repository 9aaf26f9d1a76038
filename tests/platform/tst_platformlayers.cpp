/*
 * Exercises banner state, the verdict on page navigations, density scaling, the D-Bus screen saver
 * hold and the web view factory without a window, all without a GUI. Most cases are tables or
 * plain calls on a fresh object and share nothing. The keep-awake cases share a private bus:
 * initTestCase starts the daemon and stores its address in m_busAddress, and with no address one
 * case skips and the other runs only its first half. The fake service and the object under test
 * sit on separately named connections in one process, so calls reach the fake only while the event
 * loop runs, hence the QTRY waits.
 */
#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "platform/BannerAds.h"
#include "platform/Display.h"
#include "platform/KeepAwake.h"
#include "platform/WebViewLayer.h"

// Test data columns are stored by metatype, so addColumn and QFETCH need the type declared before
// they use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::PageNavigation)

using platform::BannerAds;
using platform::DBusKeepAwake;
using platform::QuickWebViewFactory;

// Stands in for the desktop's screen saver on a private bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Cookies handed out and not yet given back, in order of issue.
    QList<uint> active;
    // Every cookie passed to UnInhibit in order of arrival, active or not, so a double release
    // shows up as a second entry.
    QList<uint> released;
    int inhibitCalls = 0;

public slots:
    // Hands out a fresh cookie per call, 0 first, then 1 and 2; the value appended to the active
    // list is the one returned. Both text arguments are ignored.
    uint Inhibit(const QString &, const QString &)
    {
        ++inhibitCalls;
        active.append(m_next);
        return m_next++;
    }
    void UnInhibit(uint cookie)
    {
        released.append(cookie);
        // An unknown cookie changes nothing here, though the list above has recorded it.
        active.removeAll(cookie);
    }

private:
    uint m_next = 0; // 0 is a cookie like any other
};

class TestPlatformLayers : public QObject
{
    Q_OBJECT

private:
    QProcess m_busDaemon;
    // Stays empty when no daemon could be started; the bus cases take that as their sign to stop
    // early.
    QString m_busAddress;

    // A connection of its own to the private bus, or a disconnected one when there is none.
    QDBusConnection connectToPrivateBus(const QString &name)
    {
        if (m_busAddress.isEmpty())
            return QDBusConnection(name);
        // The connection is registered under its name for the whole process, so each case picks
        // its own names and drops them with disconnectFromBus when done.
        return QDBusConnection::connectToBus(m_busAddress, name);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // With --nofork the daemon stays the direct child of this process, so terminate() reaches
        // it later. With --print-address it writes its address to standard output, where
        // initTestCase reads it.
        m_busDaemon.start(QStringLiteral("dbus-daemon"),
                          {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // If the program is missing, or writes nothing within five seconds, the address stays
        // empty and the suite still runs.
        if (m_busDaemon.waitForStarted(5000) && m_busDaemon.waitForReadyRead(5000))
            m_busAddress = QString::fromUtf8(m_busDaemon.readLine().trimmed());
    }

    void cleanupTestCase()
    {
        // Also covers a daemon that failed to start, for which there is nothing to stop.
        if (m_busDaemon.state() != QProcess::NotRunning) {
            m_busDaemon.terminate();
            m_busDaemon.waitForFinished(5000);
        }
    }

    // Only a change counts: two shows give a show count of 1 and one signal, two hides bring the
    // signals to 2, and the next show makes the count 2. Setting the same unit id twice signals
    // once.
    void bannerShowsOnce()
    {
        BannerAds ads;
        QSignalSpy visibleChanged(&ads, &BannerAds::visibleChanged);
        ads.showBanner();
        ads.showBanner();
        QVERIFY(ads.isVisible());
        QCOMPARE(ads.showCount(), 1);
        QCOMPARE(visibleChanged.count(), 1);

        ads.hideBanner();
        ads.hideBanner();
        QVERIFY(!ads.isVisible());
        QCOMPARE(visibleChanged.count(), 2);
        ads.showBanner();
        QCOMPARE(ads.showCount(), 2);

        QSignalSpy unitChanged(&ads, &BannerAds::adUnitIdChanged);
        ads.setAdUnitId(QStringLiteral("vorandel-house-banner"));
        ads.setAdUnitId(QStringLiteral("vorandel-house-banner"));
        QCOMPARE(ads.adUnitId(), QStringLiteral("vorandel-house-banner"));
        QCOMPARE(unitChanged.count(), 1);
    }

    // The rows sit on both sides of each step: 399 gives 32, 400 and 720 give 50, 721 gives 90. An
    // off-by-one in either comparison fails a row.
    void smartBannerHeight_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("bannerHeight");
        QTest::newRow("small phone") << 399 << 32;
        QTest::newRow("400") << 400 << 50;
        QTest::newRow("720") << 720 << 50;
        QTest::newRow("tablet") << 721 << 90;
    }

    void smartBannerHeight()
    {
        QFETCH(int, screenHeight);
        QFETCH(int, bannerHeight);
        QCOMPARE(BannerAds::smartBannerHeight(screenHeight), bannerHeight);
    }

    // Interception turns web links in the main frame from Load into Report but leaves frames
    // alone. Addresses such as steam: and mailto: are reported with or without it.
    void pageNavigationOutcomes_data()
    {
        using platform::PageNavigation;
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("intercept");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<PageNavigation>("outcome");
        const QUrl web("https://steamcommunity.com/games/CSGO/");
        QTest::newRow("web link") << web << false << true << PageNavigation::Load;
        QTest::newRow("web link, intercepting") << web << true << true << PageNavigation::Report;
        QTest::newRow("web frame, intercepting") << web << true << false << PageNavigation::Load;
        QTest::newRow("blank, intercepting") << QUrl("about:blank") << true << true << PageNavigation::Stop;
        QTest::newRow("blank frame, intercepting") << QUrl("about:blank") << true << false << PageNavigation::Load;
        QTest::newRow("steam:") << QUrl("steam://rungameid/730") << false << true << PageNavigation::Report;
        QTest::newRow("steam: in a frame") << QUrl("steam://rungameid/730") << false << false << PageNavigation::Report;
        QTest::newRow("mailto:, intercepting") << QUrl("mailto:a@example.com") << true << true << PageNavigation::Report;
        // These schemes end in Stop for all four combinations. The suffix keeps row names apart,
        // as in "file, intercepting, in a frame".
        for (const bool intercept : {false, true}) {
            for (const bool mainFrame : {false, true}) {
                const QByteArray where = QByteArray(intercept ? ", intercepting" : "") + (mainFrame ? "" : ", in a frame");
                QTest::newRow("file" + where) << QUrl("file:///etc/passwd") << intercept << mainFrame << PageNavigation::Stop;
                // QUrl lower-cases the scheme as it parses, so the spelling must make no
                // difference.
                QTest::newRow("FILE" + where) << QUrl("FILE:///etc/passwd") << intercept << mainFrame << PageNavigation::Stop;
                QTest::newRow("qrc" + where) << QUrl("qrc:/qt/qml/Vorandel/app/Main.qml") << intercept << mainFrame
                                             << PageNavigation::Stop;
                QTest::newRow("data" + where) << QUrl("data:text/html,x") << intercept << mainFrame << PageNavigation::Stop;
                QTest::newRow("javascript" + where) << QUrl("javascript:alert(1)") << intercept << mainFrame
                                                    << PageNavigation::Stop;
            }
        }
    }

    void pageNavigationOutcomes()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, intercept);
        QFETCH(bool, mainFrame);
        QFETCH(platform::PageNavigation, outcome);
        QCOMPARE(platform::pageNavigation(url, intercept, mainFrame), outcome);
    }

    // The class is the ratio times 160: 1.1 gives 176 and 2.625 gives 420.
    void densityClassForPixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("densityClass");
        QTest::newRow("0.75") << 0.75 << 120;
        QTest::newRow("1") << 1.0 << 160;
        QTest::newRow("1.1") << 1.1 << 176;
        QTest::newRow("1.25") << 1.25 << 200;
        QTest::newRow("1.5") << 1.5 << 240;
        QTest::newRow("1.75") << 1.75 << 280;
        QTest::newRow("2") << 2.0 << 320;
        QTest::newRow("2.625") << 2.625 << 420;
        QTest::newRow("2.75") << 2.75 << 440;
        QTest::newRow("3") << 3.0 << 480;
        QTest::newRow("4") << 4.0 << 640;
        // A ratio that is zero, negative or not a number falls back to 160, so a later division or
        // scaling has a usable value.
        QTest::newRow("nonsense") << 0.0 << 160;
        QTest::newRow("negative") << -2.0 << 160;
        QTest::newRow("not a number") << qQNaN() << 160;
    }

    void densityClassForPixelRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, densityClass);
        QCOMPARE(platform::Display::densityClassForPixelRatio(ratio), densityClass);
    }

    void displayScalesLayoutUnits()
    {
        platform::Display display; // no GUI application here: the design density
        QCOMPARE(display.densityClass(), 160);
        QCOMPARE(display.scalingFactor(), 1.0);

        QSignalSpy changed(&display, &platform::Display::densityClassChanged);
        // 240 / 160 gives the factor 1.5. The 0 that follows must be ignored: one signal in all,
        // and the factor stays.
        display.setDensityClass(240);
        display.setDensityClass(0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(display.scalingFactor(), 1.5);
        QCOMPARE(display.toDevicePixels(QRectF(10, 20, 100, 50)), QRect(15, 30, 150, 75));

        // Edges are rounded, so rectangles side by side still meet.
        const QRect left = display.toDevicePixels(QRectF(0, 0, 33.3, 10));
        // Both rectangles take the shared edge to the same pixel: 33.3 * 1.5 = 49.95, which rounds
        // to 50.
        const QRect right = display.toDevicePixels(QRectF(33.3, 0, 33.3, 10));
        QCOMPARE(left.x() + left.width(), right.x());
    }

    // Follows one object through three holds, which get the cookies 0, 1 and 2: a normal one, one
    // released before its answer came, and one ended by destruction.
    void keepAwakeInhibitsOnceAndReleasesItsCookie()
    {
        if (m_busAddress.isEmpty())
            QSKIP("No dbus-daemon to run a private bus");
        QDBusConnection serviceSide = connectToPrivateBus(QStringLiteral("screensaver"));
        FakeScreenSaver screenSaver;
        // Name and object have to be on the bus before the client asks, or its first call finds no
        // service.
        QVERIFY(serviceSide.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(serviceSide.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                                           QDBusConnection::ExportAllSlots));
        {
            DBusKeepAwake keepAwake(connectToPrivateBus(QStringLiteral("player")));
            keepAwake.acquire();
            keepAwake.acquire();
            QVERIFY(keepAwake.isHeld());
            // The hold counts as held at once, while the cookie comes with the reply. The check is
            // for a value and not for non-zero, because the first cookie is 0.
            QTRY_VERIFY(keepAwake.cookie().has_value());
            QCOMPARE(screenSaver.inhibitCalls, 1);
            QCOMPARE(screenSaver.active, QList<uint>{*keepAwake.cookie()});
            const uint cookie = *keepAwake.cookie();

            keepAwake.release();
            keepAwake.release();
            QVERIFY(!keepAwake.isHeld());
            QTRY_COMPARE(screenSaver.released, QList<uint>{cookie});

            // Released before the screen saver answered: its late cookie is handed back too.
            keepAwake.acquire();
            keepAwake.release();
            // The call has to be awaited first: the active list is still empty before it arrives,
            // so the next check alone would pass too early.
            QTRY_COMPARE(screenSaver.inhibitCalls, 2);
            QTRY_VERIFY(screenSaver.active.isEmpty());

            // Destroyed while held.
            keepAwake.acquire();
            QTRY_VERIFY(keepAwake.cookie().has_value());
        }
        // The third cookie, 2, must come back although release() was not called for it.
        QTRY_VERIFY(screenSaver.active.isEmpty());
        QCOMPARE(screenSaver.inhibitCalls, 3);
        serviceSide.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("screensaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("player"));
    }

    // Being held is the app's wish and does not depend on anyone answering: without a bus or a
    // service the state still follows acquire and release, and there is just no cookie.
    void keepAwakeWithoutTheServiceOnlyTracksState()
    {
        DBusKeepAwake withoutBus(QDBusConnection(QStringLiteral("no such connection")));
        withoutBus.release();
        QVERIFY(!withoutBus.isHeld());
        withoutBus.acquire();
        QVERIFY(withoutBus.isHeld());
        withoutBus.release();
        QVERIFY(!withoutBus.isHeld());

        if (m_busAddress.isEmpty())
            return;
        DBusKeepAwake withoutService(connectToPrivateBus(QStringLiteral("lonely")));
        withoutService.acquire();
        // Runs the event loop long enough for an error reply to arrive, which must not undo the
        // hold.
        QTest::qWait(100);
        QVERIFY(withoutService.isHeld());
        QVERIFY(!withoutService.cookie());
        withoutService.release();
        QVERIFY(!withoutService.isHeld());
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
    }

    // Where no web view can be built, the app gets none (never a stand-in) and the log says why.
    void quickFactoryWithoutWindowGivesNoView()
    {
        // This factory is given no window. ignoreMessage also demands its message: the case fails
        // if the warning is not logged. The parent must end up without children, so nothing
        // half-built stays behind.
        QuickWebViewFactory factory;
        QObject screen;
        QTest::ignoreMessage(QtWarningMsg, "Web view unavailable: no window to show it in");
        QCOMPARE(factory.create(&screen), nullptr);
        QVERIFY(screen.children().isEmpty());
    }
};

// Runs on a QCoreApplication, which gives the event loop D-Bus needs but no screens;
// displayScalesLayoutUnits counts on that for its starting density.
QTEST_GUILESS_MAIN(TestPlatformLayers)
#include "tst_platformlayers.moc"
