#include "platform/WebViewLayer.h"

#include "platform/SystemBrowser.h"

#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryFile>
#include <QTouchEvent>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <algorithm>

namespace platform {

namespace {

// Kept in the code rather than in the module's folder, so that building it needs no QML module
// of the app to be imported. Every navigation the page starts itself, and every window it asks
// for, is decided by the view's policy (WebView::decidePageNavigation). Loads the app asks for
// arrive as typed navigations and pass; so do history moves and reloads, which only return to
// what the view has shown, unless the view intercepts.
constexpr char surfaceQml[] = R"(
import QtQuick
import QtWebEngine

WebEngineView {
    id: view

    // Set by the app: `outcomeOf(url, mainFrame, tapKind)` gives 0 load, 1 stop, 2 report.
    property QtObject policy: null
    property bool interceptNavigation: false
    signal pageNavigation(url address)
    signal loadEnded()
    // 0 loading, 1 shown, 2 failed: WebView::PageState's values.
    signal pageState(int state)

    settings.localContentCanAccessFileUrls: false
    // Local content is only ever the app's own large pages (no page can lead to a file); their
    // pictures come from the web as any page's do.
    settings.localContentCanAccessRemoteUrls: true
    settings.pluginsEnabled: false
    // Windows only from a tap; those still end up in the handler below.
    settings.javascriptCanOpenWindows: false
    // WebRTC finds no way out but a proxy (the engine is also started with UDP off).
    settings.webRTCPublicInterfacesOnly: true

    // Out of view: the page's media pause, then the page is frozen (hidden first, as the
    // engine freezes no page in sight); back in view it goes on from where it stood.
    property bool suspended: false
    onSuspendedChanged: {
        if (!view.suspended) {
            view.lifecycleState = WebEngineView.LifecycleState.Active
            view.visible = true
            return
        }
        view.runJavaScript("for (const media of document.querySelectorAll('video, audio')) media.pause();", function() {
            if (!view.suspended)
                return
            view.visible = false
            view.lifecycleState = WebEngineView.LifecycleState.Frozen
        })
    }

    function outcome(address, mainFrame, tapKind) {
        return view.policy ? view.policy.outcomeOf(address, mainFrame, tapKind) : 1
    }

    onNavigationRequested: function(request) {
        const type = request.navigationType
        if (type === WebEngineNavigationRequest.TypedNavigation)
            return
        if (!view.interceptNavigation && (type === WebEngineNavigationRequest.BackForwardNavigation
                                          || type === WebEngineNavigationRequest.ReloadNavigation))
            return
        const outcome = view.outcome(request.url, request.isMainFrame,
                                     type === WebEngineNavigationRequest.LinkClickedNavigation)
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
        const outcome = view.outcome(request.requestedUrl, true, true)
        if (outcome === 0)
            view.url = request.requestedUrl
        else if (outcome === 2)
            view.pageNavigation(request.requestedUrl)
    }
}
)";
const QUrl surfaceUrl(QStringLiteral("qrc:/vorandel/platform/WebSurface.qml"));

// Put before every HTML page the app shows (the parser takes it into the page's head, whatever
// the page's own markup): what a page loads comes from the web or inline data, never from the
// app's resources (qrc:) or local files. A policy of the page's own can only narrow it.
QString contentPolicy()
{
    return QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src http: https: ws: wss: "
                          "data: blob: 'unsafe-inline' 'unsafe-eval'\">");
}
// The Referer that a view wants on the requests for the address it loads. Pages cannot set that
// header, so it is added on the way out, for the profile's views together; only main-frame
// requests for an address a view asked for are touched.
class RefererInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // The one of `profile`, made on first use and gone with it.
    static RefererInterceptor *of(QQuickWebEngineProfile *profile)
    {
        auto *interceptor = profile->findChild<RefererInterceptor *>(QString(), Qt::FindDirectChildrenOnly);
        if (!interceptor) {
            interceptor = new RefererInterceptor(profile);
            profile->setUrlRequestInterceptor(interceptor);
        }
        return interceptor;
    }

    void set(const QObject *view, const QUrl &url, const QUrl &referrer)
    {
        if (referrer.isEmpty())
            m_wanted.remove(view);
        else
            m_wanted.insert(view, {url, referrer});
    }
    void forget(const QObject *view) { m_wanted.remove(view); }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        for (const auto &[url, referrer] : std::as_const(m_wanted)) {
            if (url == info.requestUrl()) {
                info.setHttpHeader(QByteArrayLiteral("Referer"), referrer.toEncoded());
                return;
            }
        }
    }

private:
    QHash<const QObject *, QPair<QUrl, QUrl>> m_wanted;
};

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
        window->installEventFilter(this);
        connect(surface, SIGNAL(pageState(int)), this, SLOT(onPageState(int)));
    }

    // 0 load, 1 stop, 2 report: PageNavigation's values, for the surface.
    Q_INVOKABLE int outcomeOf(const QUrl &url, bool mainFrame, bool tapKind)
    {
        const PageNavigation outcome = decidePageNavigation(url, m_intercept, mainFrame, tapKind);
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
        if (m_referers)
            m_referers->forget(this);
        disconnect(m_surface, nullptr, this, nullptr);
        m_surface->setVisible(false);
        m_surface->setProperty("audioMuted", true);
        QMetaObject::invokeMethod(m_surface, "stop");
        m_surface->setParentItem(nullptr);
        m_surface->deleteLater();
    }

    void loadHtml(const QString &html) override
    {
        if (!m_surface)
            return;
        if (m_referers)
            m_referers->forget(this);
        const QString page = contentPolicy() + html;
        if (fitsInDataAddress(page)) {
            m_largePage.reset();
            QMetaObject::invokeMethod(m_surface, "loadHtml", Q_ARG(QString, page),
                                      Q_ARG(QUrl, QUrl(QStringLiteral("about:blank"))));
            return;
        }
        // The engine shows HTML through a data: address, which holds 2 MB: a larger page is shown
        // from a file of its own, which only this view reads and which goes with it.
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vorandel-page-XXXXXX.html"));
        if (!file->open() || file->write(QByteArrayLiteral("<meta charset=\"utf-8\">") + page.toUtf8()) < 0 || !file->flush()) {
            qWarning().noquote() << "A page too large to show directly could not be written:" << file->errorString();
            loadHtml(QStringLiteral("<p>This page is too large to be shown.</p>"));
            return;
        }
        file->close();
        m_largePage = std::move(file);
        m_surface->setProperty("url", QUrl::fromLocalFile(m_largePage->fileName()));
    }

    void loadUrl(const QUrl &url, const QUrl &referrer) override
    {
        if (!m_surface)
            return;
        if (!referrer.isEmpty() && !m_referers) {
            if (auto *profile = m_surface->property("profile").value<QQuickWebEngineProfile *>())
                m_referers = RefererInterceptor::of(profile);
        }
        if (m_referers)
            m_referers->set(this, url, referrer);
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

    void setSuspended(bool suspended) override
    {
        if (m_surface)
            m_surface->setProperty("suspended", suspended);
    }

    void setInterceptNavigation(bool intercept) override
    {
        m_intercept = intercept;
        if (m_surface)
            m_surface->setProperty("interceptNavigation", intercept);
    }

protected:
    // Taps reach the engine through the window; seen here on their way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && m_surface && m_surface->isVisible() && isTap(event))
            noteUserTap();
        return false;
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
    bool isTap(QEvent *event) const
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return onSurface(static_cast<QMouseEvent *>(event)->scenePosition());
        case QEvent::TouchBegin: {
            auto *touch = static_cast<QTouchEvent *>(event);
            return touch->pointCount() > 0 && onSurface(touch->point(0).scenePosition());
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && surfaceHasFocus();
        }
        default:
            return false;
        }
    }

    bool onSurface(const QPointF &scenePosition) const
    {
        return m_surface->contains(m_surface->mapFromScene(scenePosition));
    }

    bool surfaceHasFocus() const
    {
        for (const QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (item == m_surface)
                return true;
        }
        return false;
    }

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

    static bool fitsInDataAddress(const QString &page)
    {
        // The engine's longest address, which the page takes percent-encoded behind its prefix.
        constexpr qsizetype longestAddress = 2 * 1024 * 1024;
        constexpr qsizetype prefix = 64;
        // Each UTF-16 unit takes at most 9 characters encoded (a surrogate pair, 12 for two).
        if (page.size() * 9 + prefix <= longestAddress)
            return true;
        return QUrl::toPercentEncoding(page).size() + prefix <= longestAddress;
    }

    QPointer<QQuickItem> m_surface;
    QPointer<QQuickWindow> m_window;
    QPointer<RefererInterceptor> m_referers;
    std::unique_ptr<QTemporaryFile> m_largePage;
    QString m_onlyHost;
    QRect m_geometry;
    bool m_intercept = false;
};

} // namespace

PageNavigation WebView::decidePageNavigation(const QUrl &url, bool intercept, bool mainFrame, bool tapKind)
{
    const PageNavigation outcome = pageNavigation(url, intercept, mainFrame);
    if (outcome != PageNavigation::Report)
        return outcome;
    if (!tapKind || !m_tapAllowance)
        return PageNavigation::Stop;
    m_tapAllowance = false;
    return PageNavigation::Report;
}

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

void prepareWebEngineFlags()
{
    const QByteArray policy = "--force-webrtc-ip-handling-policy";
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains(policy))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + ' ' + policy + "=disable_non_proxied_udp").trimmed());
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
