// The app's real web views in the real window, at the pixel ratio CTest runs it with
// (QT_SCALE_FACTOR): each covers exactly its screen's content area, turned or not, and after a
// tap inside it the back key still leaves the screen; the menu key works wherever the focus is.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <cmath>
#include <memory>

#include "app/ScreenStack.h"
#include "app/Shell.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

QQuickItem *findVisible(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName && item->isVisible())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisible(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *webSurface(QQuickWindow *window)
{
    const QList<QQuickItem *> items = window->contentItem()->childItems();
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickWebEngineView") && item->isVisible())
            return item;
    }
    return nullptr;
}

// An item's bounds in the window, in device pixels.
QRectF devicePixels(QQuickItem *item, qreal ratio)
{
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(scene.x() * ratio, scene.y() * ratio, scene.width() * ratio, scene.height() * ratio);
}

// Within the one device pixel that rounding each edge may leave.
bool sameEdges(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 && std::abs(a.right() - b.right()) <= 1
        && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QVariant item(const QByteArray &xml)
{
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

} // namespace

class WebViewPlacementTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    std::unique_ptr<app::Shell> m_shell;

    QQuickWindow *window() const { return m_shell->window(); }
    app::ScreenStack &stack() { return m_shell->stack(); }

    bool settled()
    {
        // The stack's view is built after the window's first frame.
        QQuickItem *stackView = nullptr;
        return ScreenHarness::waitFor([&] { return (stackView = findVisible(window()->contentItem(), QStringLiteral("stackView"))); })
            && ScreenHarness::waitFor([stackView] { return !stackView->property("busy").toBool(); });
    }

    void checkCovers(QQuickItem *surface)
    {
        const qreal ratio = window()->devicePixelRatio();
        QQuickItem *placeholder = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (placeholder = findVisible(window()->contentItem(), QStringLiteral("myRect"))); }));
        // The page has followed the window's size: the placeholder is the content area below
        // the title bar, to the window's edges.
        QVERIFY(ScreenHarness::waitFor([&] {
            const QRectF content = devicePixels(placeholder, ratio);
            return content.height() > 0 && std::abs(content.bottom() - window()->height() * ratio) <= 1
                && std::abs(content.width() - window()->width() * ratio) <= 1;
        }));
        ScreenHarness::waitFor([&] { return sameEdges(devicePixels(surface, ratio), devicePixels(placeholder, ratio)); });
        const QRectF covered = devicePixels(surface, ratio);
        const QRectF content = devicePixels(placeholder, ratio);
        QVERIFY2(sameEdges(covered, content), qPrintable(describe(covered) + QStringLiteral(" over ") + describe(content)));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        app::RunOptions options;
        options.storageDir = m_storage.path();
        options.settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"));
        app::prepareApplication(options);
        m_shell = std::make_unique<app::Shell>(options);
        QVERIFY(m_shell->load());
        window()->resize(360, 640);
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        const qreal expected = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(window()->devicePixelRatio(), expected);
        QCOMPARE(m_shell->display().scalingFactor(), expected);
    }

    void cleanupTestCase() { m_shell.reset(); }

    // A page's WebRTC sends no UDP of its own (STUN or TURN look-ups, peers): nothing but a
    // proxy could carry it, and the app has none.
    void webRtcSendsNoUdp()
    {
        QUdpSocket stun;
        QVERIFY(stun.bind(QHostAddress::LocalHost, 0));
        const QString script = QStringLiteral(
            "<script>var pc = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:%1'}]});"
            "pc.createDataChannel('x');"
            "pc.onicegatheringstatechange = function() { if (pc.iceGatheringState === 'complete') document.title = 'gathered'; };"
            "pc.createOffer().then(function(offer) { return pc.setLocalDescription(offer); })"
            ".catch(function(e) { document.title = 'gathered'; });</script>")
                                   .arg(stun.localPort());
        stack().push(QStringLiteral("viewsNews.NewsItemDetails"),
                     item("<newsitem><title>RTC</title><contents>" + script.toHtmlEscaped().toUtf8() + "</contents></newsitem>"));
        QQuickItem *surface = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (surface = webSurface(window())); }));
        // Gathering ends once every way out has been tried; a STUN request would come before.
        QVERIFY(ScreenHarness::waitFor(
            [&] { return stun.hasPendingDatagrams() || surface->property("title").toString() == QLatin1String("gathered"); },
            60000));
        QVERIFY2(!stun.hasPendingDatagrams(), "a STUN request reached the server");
        stack().pop();
        QVERIFY(settled());
    }

    void webViewsCoverTheContentArea_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::newRow("Steam news article") << "viewsNews.NewsItemDetails"
                                            << item("<newsitem><title>T</title><contents>x</contents></newsitem>");
        QTest::newRow("RSS article") << "viewsNews.RSSDetails" << item("<item><title>T</title><description>x</description></item>");
        QTest::newRow("group event") << "viewsTools.EventDetails" << item("<item><title>T</title><description>x</description></item>");
        QTest::newRow("player") << "viewsMedia.VideoDetails"
                                << QVariant(QVariantMap{{QStringLiteral("title"), QStringLiteral("T")},
                                                        {QStringLiteral("url"), QStringLiteral("abc")}});
    }

    void webViewsCoverTheContentArea()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        window()->resize(360, 640);
        stack().push(kind, record);
        QVERIFY(settled());
        QQuickItem *surface = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (surface = webSurface(window())); }));
        checkCovers(surface);

        // Turned: placed again over the new content area.
        window()->resize(640, 360);
        checkCovers(surface);
        window()->resize(360, 640);
        checkCovers(surface);

        // A tap inside takes the keyboard focus into the web view; the back key still leaves.
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          surface->mapToScene(QPointF(surface->width() / 2, surface->height() / 2)).toPoint());
        QVERIFY(ScreenHarness::waitFor([&] {
            QQuickItem *focus = window()->activeFocusItem();
            return focus && (focus == surface || surface->isAncestorOf(focus));
        }));
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(ScreenHarness::waitFor([&] { return stack().currentKind() == QLatin1String("viewsTools.MenuView"); }));
        QVERIFY(settled());
        QVERIFY(ScreenHarness::waitFor([&] { return !webSurface(window()); }));
    }

    // The menu and back keys reach the stack with the focus outside it, where a web view
    // takes it: the menu opens and closes, then the screen is left.
    void menuAndBackKeysWhereverTheFocusIs()
    {
        stack().push(QStringLiteral("viewsMedia.MediaView"));
        QVERIFY(settled());
        QQuickItem outside;
        outside.setParentItem(window()->contentItem());
        outside.forceActiveFocus();
        QCOMPARE(window()->activeFocusItem(), &outside);

        const auto menuOpen = [&] {
            QQuickItem *menu = findVisible(window()->contentItem(), QStringLiteral("screenMenu"));
            return menu && menu->property("open").toBool();
        };
        QTest::keyClick(window(), Qt::Key_Menu);
        QVERIFY(ScreenHarness::waitFor(menuOpen));
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(ScreenHarness::waitFor([&] { return !menuOpen(); }));
        QCOMPARE(stack().currentKind(), QStringLiteral("viewsMedia.MediaView"));
        QCOMPARE(window()->activeFocusItem(), &outside);
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(ScreenHarness::waitFor([&] { return stack().currentKind() == QLatin1String("viewsTools.MenuView"); }));
        QVERIFY(settled());
    }
};

int main(int argc, char **argv)
{
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    WebViewPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviewplacement.moc"
