#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

#include "platform/WebViewLayer.h"

using platform::QuickWebViewFactory;
using platform::RecordingWebView;
using platform::WebView;

namespace {

// A page that leaves by itself shortly after it is shown, the way `how` says.
QString pageThatLeaves(const QString &how)
{
    return QStringLiteral("<html><body><a id='link' href='http://127.0.0.1:9/link'>link</a>"
                          "<form id='form' action='http://127.0.0.1:9/form'></form>"
                          "<iframe src='about:blank'></iframe>"
                          "<script>setTimeout(function() { %1 }, 50);</script></body></html>")
        .arg(how);
}

QQuickItem *surfaceOf(QQuickView &window)
{
    const QList<QQuickItem *> items = window.contentItem()->childItems();
    return items.isEmpty() ? nullptr : items.constLast();
}

} // namespace

class TestWebViewLayer : public QObject
{
    Q_OBJECT

private:
    QQuickView m_window;
    QuickWebViewFactory m_factory;

    std::unique_ptr<WebView> createView()
    {
        std::unique_ptr<WebView> view(m_factory.create(nullptr));
        if (qobject_cast<RecordingWebView *>(view.get()))
            return nullptr;
        return view;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_window.resize(400, 600);
        m_window.show();
        m_factory.setWindow(&m_window);
    }

    void theViewLiesOverTheContentAtItsRectangle()
    {
        auto view = createView();
        QVERIFY2(view, "Qt WebEngine's WebEngineView could not be built");
        QQuickItem *surface = surfaceOf(m_window);
        QVERIFY(surface);
        QVERIFY(surface->z() >= 1000);

        view->setGeometry(QRect(10, 44, 300, 200));
        const qreal ratio = m_window.devicePixelRatio();
        QCOMPARE(view->geometry(), QRect(10, 44, 300, 200));
        QCOMPARE(surface->position(), QPointF(10 / ratio, 44 / ratio));
        QCOMPARE(surface->size(), QSizeF(300 / ratio, 200 / ratio));

        // Disposal takes it off the screen at once.
        view.reset();
        QVERIFY(!surface->isVisible() || !surface->parentItem());
        QVERIFY(!m_window.contentItem()->childItems().contains(surface));
        QPointer<QQuickItem> gone(surface);
        QTRY_VERIFY(!gone);
    }

    void pageNavigationsAreCancelledAndReported_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QUrl>("target");
        QTest::newRow("link tap") << QStringLiteral("document.getElementById('link').click();")
                                  << QUrl(QStringLiteral("http://127.0.0.1:9/link"));
        QTest::newRow("script location") << QStringLiteral("location.href = 'http://127.0.0.1:9/script';")
                                         << QUrl(QStringLiteral("http://127.0.0.1:9/script"));
        QTest::newRow("form") << QStringLiteral("document.getElementById('form').submit();")
                              << QUrl(QStringLiteral("http://127.0.0.1:9/form?"));
        QTest::newRow("new window") << QStringLiteral("window.open('http://127.0.0.1:9/window');")
                                    << QUrl(QStringLiteral("http://127.0.0.1:9/window"));
    }

    void pageNavigationsAreCancelledAndReported()
    {
        QFETCH(QString, how);
        QFETCH(QUrl, target);

        auto view = createView();
        QVERIFY(view);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setGeometry(QRect(0, 0, 300, 300));
        view->setInterceptNavigation(true);
        view->loadHtml(pageThatLeaves(how));
        QVERIFY(navigation.wait(20000));
        QTest::qWait(200);
        QCOMPARE(navigation.count(), 1); // the page itself (and its frame) is not reported
        QCOMPARE(navigation.constFirst().constFirst().toUrl(), target);
        // The page stays where it was.
        QCOMPARE(surfaceOf(m_window)->property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
    }

    void withoutInterceptionThePageNavigates()
    {
        auto view = createView();
        QVERIFY(view);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setGeometry(QRect(0, 0, 300, 300));
        view->loadHtml(pageThatLeaves(QStringLiteral("document.getElementById('link').click();")));
        QQuickItem *surface = surfaceOf(m_window);
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("url").toUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/link")),
                                  20000);
        QCOMPARE(navigation.count(), 0);
    }

    void loadUrlIsNotAPageNavigation()
    {
        auto view = createView();
        QVERIFY(view);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(true);
        view->loadUrl(QUrl(QStringLiteral("http://127.0.0.1:9/embed/x")));
        QQuickItem *surface = surfaceOf(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(!surface->property("loading").toBool()
                                     && surface->property("url").toUrl() == QUrl(QStringLiteral("http://127.0.0.1:9/embed/x")),
                                 20000);
        QCOMPARE(navigation.count(), 0);
    }
};

int main(int argc, char **argv)
{
    // The engine's sandbox refuses to start as root (CI machines), never for users.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TestWebViewLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviewlayer.moc"
