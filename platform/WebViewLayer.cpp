#include "platform/WebViewLayer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <algorithm>

namespace platform {

namespace {

// Kept in the code rather than in the module's folder, so that building it needs no QML module
// of the app to be imported. While interceptNavigation holds, a navigation that the page starts
// itself (a link, a form, a script) is cancelled and reported instead; loads the app asks for
// arrive as typed navigations and pass.
constexpr char surfaceQml[] = R"(
import QtQuick
import QtWebEngine

WebEngineView {
    id: view

    property bool interceptNavigation: false
    signal pageNavigation(url address)

    settings.localContentCanAccessFileUrls: false
    settings.pluginsEnabled: false

    function startedByPage(request) {
        return request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation
            || request.navigationType === WebEngineNavigationRequest.FormSubmittedNavigation
            || request.navigationType === WebEngineNavigationRequest.OtherNavigation
    }

    onNavigationRequested: function(request) {
        if (!view.interceptNavigation || !request.isMainFrame || !view.startedByPage(request))
            return
        request.reject()
        view.pageNavigation(request.url)
    }

    // There are no other windows: a page asking for one goes where its links go.
    onNewWindowRequested: function(request) {
        if (view.interceptNavigation)
            view.pageNavigation(request.requestedUrl)
        else
            view.url = request.requestedUrl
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
    QuickWebView(QQuickItem *surface, QQuickWindow *window, QObject *parent)
        : WebView(parent), m_surface(surface), m_window(window)
    {
        surface->setParentItem(window->contentItem());
        surface->setZ(topmost);
        connect(surface, SIGNAL(pageNavigation(QUrl)), this, SLOT(onPageNavigation(QUrl)));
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

    void setInterceptNavigation(bool intercept) override
    {
        if (m_surface)
            m_surface->setProperty("interceptNavigation", intercept);
    }

private slots:
    void onPageNavigation(const QUrl &url) { emit navigationRequested(url); }

private:
    QPointer<QQuickItem> m_surface;
    QPointer<QQuickWindow> m_window;
    QRect m_geometry;
};

} // namespace

// --- RecordingWebView

void RecordingWebView::loadHtml(const QString &html)
{
    m_html = html;
    m_url = QUrl();
    ++m_loadCount;
}

void RecordingWebView::loadUrl(const QUrl &url)
{
    m_url = url;
    m_html.clear();
    ++m_loadCount;
}

bool RecordingWebView::simulatePageNavigation(const QUrl &url)
{
    if (!m_intercept)
        return false;
    emit navigationRequested(url);
    return true;
}

// --- RecordingWebViewFactory

WebView *RecordingWebViewFactory::create(QObject *parent)
{
    auto *view = new RecordingWebView(parent);
    m_views.append(view);
    return view;
}

int RecordingWebViewFactory::liveViews() const
{
    return int(views().size());
}

QList<RecordingWebView *> RecordingWebViewFactory::views() const
{
    QList<RecordingWebView *> alive;
    for (const QPointer<RecordingWebView> &view : m_views) {
        if (view)
            alive.append(view);
    }
    return alive;
}

RecordingWebView *RecordingWebViewFactory::lastView() const
{
    const QList<RecordingWebView *> alive = views();
    return alive.isEmpty() ? nullptr : alive.constLast();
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
        if (m_component->isError())
            qWarning().noquote() << "Web view unavailable:" << m_component->errorString();
    }
    return m_component->isReady() ? m_component.get() : nullptr;
}

WebView *QuickWebViewFactory::create(QObject *parent)
{
    QQmlComponent *surfaceComponent = m_window ? component() : nullptr;
    if (!surfaceComponent)
        return new RecordingWebView(parent);
    QObject *object = surfaceComponent->create();
    auto *surface = qobject_cast<QQuickItem *>(object);
    if (!surface) {
        delete object;
        return new RecordingWebView(parent);
    }
    QQmlEngine::setObjectOwnership(surface, QQmlEngine::CppOwnership);
    surface->setParent(m_window->contentItem());
    return new QuickWebView(surface, m_window, parent);
}

} // namespace platform

#include "WebViewLayer.moc"
