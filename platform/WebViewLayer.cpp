#include "platform/WebViewLayer.h"

#include "platform/SystemBrowser.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <algorithm>

namespace platform {

namespace {

// Kept in the code rather than in the module's folder, so that building it needs no QML module
// of the app to be imported. Every navigation the page starts itself, and every window it asks
// for, is decided by the view's policy (platform::pageNavigation). Loads the app asks for
// arrive as typed navigations and pass; so do history moves and reloads, which only return to
// what the view has shown, unless the view intercepts.
constexpr char surfaceQml[] = R"(
import QtQuick
import QtWebEngine

WebEngineView {
    id: view

    // Set by the app: `outcomeOf(url, mainFrame)` gives 0 load, 1 stop, 2 report.
    property QtObject policy: null
    property bool interceptNavigation: false
    signal pageNavigation(url address)
    signal loadEnded()
    // 0 loading, 1 shown, 2 failed: WebView::PageState's values.
    signal pageState(int state)

    settings.localContentCanAccessFileUrls: false
    settings.pluginsEnabled: false
    // Windows only from a tap; those still end up in the handler below.
    settings.javascriptCanOpenWindows: false

    function outcome(address, mainFrame) {
        return view.policy ? view.policy.outcomeOf(address, mainFrame) : 1
    }

    onNavigationRequested: function(request) {
        const type = request.navigationType
        if (type === WebEngineNavigationRequest.TypedNavigation)
            return
        if (!view.interceptNavigation && (type === WebEngineNavigationRequest.BackForwardNavigation
                                          || type === WebEngineNavigationRequest.ReloadNavigation))
            return
        const outcome = view.outcome(request.url, request.isMainFrame)
        if (outcome === 0)
            return
        request.reject()
        if (outcome === 2)
            view.pageNavigation(request.url)
    }

    onLoadingChanged: function(info) {
        if (info.status === WebEngineView.LoadStartedStatus) {
            view.pageState(0)
            return
        }
        // A server's error page is no page of ours; a load cut short by a newer one (-3,
        // aborted) or stopped leaves what was shown.
        const httpError = info.errorDomain === WebEngineView.HttpStatusCodeDomain && info.errorCode >= 400
        const aborted = info.errorCode === -3 || info.status === WebEngineView.LoadStoppedStatus
        const failed = httpError || (info.status === WebEngineView.LoadFailedStatus && !aborted)
        view.pageState(failed ? 2 : 1)
        view.loadEnded()
    }

    // There are no other windows: one asked for by a tap goes where a link in the page goes.
    onNewWindowRequested: function(request) {
        if (!request.userInitiated)
            return
        const outcome = view.outcome(request.requestedUrl, true)
        if (outcome === 0)
            view.url = request.requestedUrl
        else if (outcome === 2)
            view.pageNavigation(request.requestedUrl)
    }
}
)";
const QUrl surfaceUrl(QStringLiteral("qrc:/vorandel/platform/WebSurface.qml"));
// Above every item the app's pages can hold.
constexpr qreal topmost = 1e6;

// A WebSurface item in the window's content item.
class QuickWebView : public WebView
{
    Q_OBJECT
public:
    QuickWebView(QQuickItem *surface, QQuickWindow *window, const QString &onlyHost, QObject *parent)
        : WebView(parent), m_surface(surface), m_window(window), m_onlyHost(onlyHost)
    {
        surface->setParentItem(window->contentItem());
        surface->setZ(topmost);
        surface->setProperty("policy", QVariant::fromValue<QObject *>(this));
        connect(surface, SIGNAL(pageNavigation(QUrl)), this, SLOT(onPageNavigation(QUrl)));
        connect(surface, SIGNAL(loadEnded()), this, SLOT(onLoadEnded()));
        connect(surface, SIGNAL(pageState(int)), this, SLOT(onPageState(int)));
    }

    // 0 load, 1 stop, 2 report: PageNavigation's values, for the surface.
    Q_INVOKABLE int outcomeOf(const QUrl &url, bool mainFrame)
    {
        const PageNavigation outcome = pageNavigation(url, m_intercept, mainFrame);
        if (outcome == PageNavigation::Load && mainFrame && !reachable(url)) {
            // Shown once the engine is done with the cancelled request.
            QMetaObject::invokeMethod(this, [this, url] { loadHtml(noNetworkPage(url)); }, Qt::QueuedConnection);
            return int(PageNavigation::Stop);
        }
        return int(outcome);
    }

    ~QuickWebView() override
    {
        if (!m_surface)
            return;
        // Gone from the screen and silent now; the engine itself is torn down a moment later,
        // outside whatever signal handler is deleting us.
        disconnect(m_surface, nullptr, this, nullptr);
        m_surface->setVisible(false);
        m_surface->setProperty("audioMuted", true);
        QMetaObject::invokeMethod(m_surface, "stop");
        m_surface->setParentItem(nullptr);
        m_surface->deleteLater();
    }

    void loadHtml(const QString &html) override
    {
        if (m_surface)
            QMetaObject::invokeMethod(m_surface, "loadHtml", Q_ARG(QString, html),
                                      Q_ARG(QUrl, QUrl(QStringLiteral("about:blank"))));
    }

    void loadUrl(const QUrl &url) override
    {
        if (m_surface)
            m_surface->setProperty("url", url);
    }

    void setGeometry(const QRect &devicePixels) override
    {
        m_geometry = devicePixels;
        if (!m_surface || !m_window)
            return;
        const qreal ratio = std::max<qreal>(m_window->devicePixelRatio(), 1e-3);
        m_surface->setPosition(QPointF(devicePixels.x() / ratio, devicePixels.y() / ratio));
        m_surface->setSize(QSizeF(devicePixels.width() / ratio, devicePixels.height() / ratio));
    }

    QRect geometry() const override { return m_geometry; }

    void setPageVisible(bool visible) override
    {
        if (m_surface)
            m_surface->setOpacity(visible ? 1.0 : 0.0);
    }

    void setInterceptNavigation(bool intercept) override
    {
        m_intercept = intercept;
        if (m_surface)
            m_surface->setProperty("interceptNavigation", intercept);
    }

private slots:
    void onPageNavigation(const QUrl &url) { emit navigationRequested(url); }
    void onLoadEnded() { noteLoadEnded(); }
    void onPageState(int state)
    {
        if (state >= int(PageState::Loading) && state <= int(PageState::Failed))
            notePageState(PageState(state));
    }

private:
    bool reachable(const QUrl &url) const
    {
        if (m_onlyHost.isEmpty())
            return true;
        const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
        return url.host() + QLatin1Char(':') + QString::number(url.port(defaultPort)) == m_onlyHost;
    }

    static QString noNetworkPage(const QUrl &url)
    {
        return QStringLiteral("<html><head><title>No network in the demo</title>"
                              "<style>body{background-color:#223956;color:white;font-family:helvetica;padding:10px}</style>"
                              "</head><body><p>The demo has no network, so this address is not shown:</p>"
                              "<p style='word-break:break-all'>%1</p></body></html>")
            .arg(url.toDisplayString().toHtmlEscaped());
    }

    QPointer<QQuickItem> m_surface;
    QPointer<QQuickWindow> m_window;
    QString m_onlyHost;
    QRect m_geometry;
    bool m_intercept = false;
};

} // namespace

PageNavigation pageNavigation(const QUrl &url, bool intercept, bool mainFrame)
{
    if (isRefusedAddress(url))
        return PageNavigation::Stop;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool inPage = scheme == QLatin1String("about") || scheme == QLatin1String("blob");
    if (!web && !inPage)
        return PageNavigation::Report;
    if (!mainFrame || !intercept)
        return PageNavigation::Load;
    return web ? PageNavigation::Report : PageNavigation::Stop;
}

// --- QuickWebViewFactory

QuickWebViewFactory::QuickWebViewFactory() = default;
QuickWebViewFactory::~QuickWebViewFactory() = default;

void QuickWebViewFactory::setWindow(QQuickWindow *window)
{
    m_window = window;
    m_component.reset();
}

void QuickWebViewFactory::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    m_component.reset();
}

QQmlEngine *QuickWebViewFactory::engine() const
{
    if (m_engine)
        return m_engine;
    if (!m_window)
        return nullptr;
    if (auto *view = qobject_cast<QQuickView *>(m_window.data()))
        return view->engine();
    return qmlEngine(m_window);
}

QQmlComponent *QuickWebViewFactory::component()
{
    if (!m_component) {
        QQmlEngine *qml = engine();
        if (!qml)
            return nullptr;
        m_component = std::make_unique<QQmlComponent>(qml);
        m_component->setData(QByteArray(surfaceQml), surfaceUrl);
    }
    return m_component->isReady() ? m_component.get() : nullptr;
}

QString QuickWebViewFactory::unavailableReason() const
{
    if (!m_window)
        return QStringLiteral("no window to show it in");
    if (!m_component)
        return QStringLiteral("no QML engine to build it");
    if (m_component->isError())
        return m_component->errorString().trimmed();
    return QStringLiteral("its surface could not be made");
}

WebView *QuickWebViewFactory::create(QObject *parent)
{
    QQmlComponent *surfaceComponent = m_window ? component() : nullptr;
    QObject *object = surfaceComponent ? surfaceComponent->create() : nullptr;
    auto *surface = qobject_cast<QQuickItem *>(object);
    if (!surface) {
        delete object;
        qWarning().noquote() << "Web view unavailable:" << unavailableReason();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(surface, QQmlEngine::CppOwnership);
    surface->setParent(m_window->contentItem());
    return new QuickWebView(surface, m_window, m_onlyHost, parent);
}

} // namespace platform

#include "WebViewLayer.moc"
