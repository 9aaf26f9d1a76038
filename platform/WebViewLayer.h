#pragma once

#include <QList>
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

// A web view laid over the app's content at a rectangle in device pixels. It is not part of
// any layout; deleting the object removes it from the screen at once and stops playback.
class WebView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Shown with no file: base, so outside HTML cannot read local files.
    virtual void loadHtml(const QString &html) = 0;
    virtual void loadUrl(const QUrl &url) = 0;
    virtual void setGeometry(const QRect &devicePixels) = 0;
    virtual QRect geometry() const = 0;
    // While on, navigations that the page itself starts are cancelled and reported through
    // navigationRequested(). Loading the html or url given above is never reported.
    virtual void setInterceptNavigation(bool intercept) = 0;

signals:
    void navigationRequested(const QUrl &url);
};

class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    virtual WebView *create(QObject *parent) = 0;
};

// For tests, and wherever no window is there: remembers every call.
class RecordingWebView : public WebView
{
    Q_OBJECT
public:
    using WebView::WebView;

    void loadHtml(const QString &html) override;
    void loadUrl(const QUrl &url) override;
    void setGeometry(const QRect &devicePixels) override { m_geometry = devicePixels; }
    QRect geometry() const override { return m_geometry; }
    void setInterceptNavigation(bool intercept) override { m_intercept = intercept; }

    QString html() const { return m_html; }
    QUrl url() const { return m_url; }
    bool interceptsNavigation() const { return m_intercept; }
    int loadCount() const { return m_loadCount; }

    // Acts as the page starting a navigation; true when it was intercepted (and so reported).
    bool simulatePageNavigation(const QUrl &url);

private:
    QString m_html;
    QUrl m_url;
    QRect m_geometry;
    bool m_intercept = false;
    int m_loadCount = 0;
};

class RecordingWebViewFactory : public WebViewFactory
{
public:
    WebView *create(QObject *parent) override;

    // Views created here that still exist.
    int liveViews() const;
    QList<RecordingWebView *> views() const;
    // The newest view that still exists, or null.
    RecordingWebView *lastView() const;
    int createdCount() const { return int(m_views.size()); }

private:
    QList<QPointer<RecordingWebView>> m_views;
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

    // Without a window (or when the view cannot be built) the view only records its calls.
    WebView *create(QObject *parent) override;

private:
    QQmlEngine *engine() const;
    QQmlComponent *component();

    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_component;
};

} // namespace platform
