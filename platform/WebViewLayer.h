#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <QUrl>

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace platform {

// What becomes of a navigation that a page starts itself (a link, a form, a script, a refresh)
// or of a window it asks for.
enum class PageNavigation {
    Load,   // the view shows it
    Stop,   // cancelled, and nothing else happens
    Report, // cancelled, and reported so that the app can hand it to the system
};

// Local files, the app's resources, inline data and scripts are never reached. Web addresses
// load in the view, or are reported while intercepting; an address of any other scheme
// (steam:, mailto:) is something the view cannot show, and is reported. Frames inside the page
// keep their own web and blank addresses.
PageNavigation pageNavigation(const QUrl &url, bool intercept, bool mainFrame);

// Adds the flags that every web view of the app runs with to QTWEBENGINE_CHROMIUM_FLAGS, before
// WebEngine starts: WebRTC sends UDP only through a proxy (the app has none), so no page looks
// up STUN or TURN servers or reaches a peer around the app's network.
void prepareWebEngineFlags();

// A web view laid over the app's content at a rectangle in device pixels. It is not part of
// any layout; deleting the object removes it from the screen at once and stops playback.
class WebView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shown with no file: base and a content policy, so outside HTML loads nothing from local
    // files or the app's resources.
    virtual void loadHtml(const QString &html) = 0;
    // With a `referrer`, the request for `url` (and any reload of it) carries it as its Referer,
    // for a server that wants to know which app embeds it.
    virtual void loadUrl(const QUrl &url, const QUrl &referrer = QUrl()) = 0;
    virtual void setGeometry(const QRect &devicePixels) = 0;
    virtual QRect geometry() const = 0;
    // What the page starts itself follows decidePageNavigation(): while intercepting, every
    // navigation it starts is cancelled, and those the app may hand on (one per tap) are reported
    // through navigationRequested(). Loading the html or url given above is never reported. A
    // page opens no window by itself; a tapped link that asks for one is taken as a link in the page.
    virtual void setInterceptNavigation(bool intercept) = 0;

    // Loads that have ended, shown or failed, since the view was made.
    int endedLoads() const { return m_endedLoads; }

    // The user tapped the view (or pressed a key that follows a link): what the page reports
    // next may leave the app, once.
    void noteUserTap() { m_tapAllowance = true; }
    // Where the last load stands: nothing shown yet, the page shown, or no page to show (the
    // load failed, or the server answered an HTTP error page such as "Internal Server Error").
    enum class PageState { Loading, Shown, Failed };
    PageState pageState() const { return m_pageState; }
    // Whether the view draws what it holds; a screen that shows its own loading and failure
    // states keeps it hidden until the page is shown. It still takes input and loads.
    virtual void setPageVisible(bool visible) = 0;
    // While the app is out of view: what the page plays is paused and the page stands still
    // (no script or timer of its own runs) until it is resumed, as it was, without a reload.
    virtual void setSuspended(bool suspended) = 0;

signals:
    void navigationRequested(const QUrl &url);
    void loadEnded();
    void pageStateChanged();

protected:
    void noteLoadEnded()
    {
        ++m_endedLoads;
        emit loadEnded();
    }
    void notePageState(PageState state)
    {
        if (state == m_pageState)
            return;
        m_pageState = state;
        emit pageStateChanged();
    }

    // What becomes of a navigation that the page starts, for every kind of view: pageNavigation(),
    // and a report (which hands the address to the system) only for the kind of navigation a tap
    // starts (`tapKind`: a followed link, a window asked for by a tap) and at most once per tap;
    // any other would-be report is stopped. A script that keeps setting its location therefore
    // leaves the app no more often than the user taps.
    PageNavigation decidePageNavigation(const QUrl &url, bool intercept, bool mainFrame, bool tapKind);

private:
    int m_endedLoads = 0;
    bool m_tapAllowance = false;
    PageState m_pageState = PageState::Loading;
};

class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // Null when no web view can be built here; the screen then says so in its place.
    virtual WebView *create(QObject *parent) = 0;
};

// Qt WebEngine views in the app's window, above all of its content.
class QuickWebViewFactory : public WebViewFactory
{
public:
    QuickWebViewFactory();
    ~QuickWebViewFactory() override;

    void setWindow(QQuickWindow *window);
    QQuickWindow *window() const { return m_window; }
    // Only needed when the window was not made by a QML engine.
    void setEngine(QQmlEngine *engine);
    // Where there is no network but one server (the demo): a page that leads anywhere else
    // shows a page saying so instead. Empty (the default): no such limit.
    void setOnlyHost(const QString &hostAndPort) { m_onlyHost = hostAndPort; }

    // Null, with a warning in the log, without a window or when the view cannot be built.
    WebView *create(QObject *parent) override;

private:
    QQmlEngine *engine() const;
    QQmlComponent *component();
    QString unavailableReason() const;

    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_component;
    QString m_onlyHost;
};

} // namespace platform
