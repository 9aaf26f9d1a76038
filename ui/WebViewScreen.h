#pragma once

#include <QPointer>
#include <QRectF>

#include "ui/Screen.h"

namespace platform { class WebView; }

namespace ui {

// The title bar's height in layout units (the page's content starts below it).
inline constexpr int titleBarHeight = 56;

// A screen that lays a web view over its placeholder `myRect`. The web view is not part of the
// layout: it is created when the screen becomes active, placed in device pixels by
// (x·f, (y + H)·f, w·f, h·f) with f the display scaling factor and H the title bar's height,
// placed again on every stage-size change, and disposed when the screen is left.
class WebViewScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    // No web view could be built (the page says so in its place).
    Q_PROPERTY(bool webViewUnavailable READ webViewUnavailable NOTIFY webViewUnavailableChanged)
    // For a screen with its own loading and failure states: the page is on its way (the web
    // view is hidden meanwhile), or it could not be shown.
    Q_PROPERTY(bool pageLoading READ pageLoading NOTIFY pageStateChanged)
    Q_PROPERTY(bool pageFailed READ pageFailed NOTIFY pageStateChanged)

public:
    using Screen::Screen;
    ~WebViewScreen() override;

    // The page reports where its placeholder lies (layout units, relative to the content area)
    // each time it changes, a rotation or window resize included.
    Q_INVOKABLE void setPlaceholder(qreal x, qreal y, qreal width, qreal height);
    QRect webViewRect() const;
    platform::WebView *webView() const { return m_webView; }
    bool webViewUnavailable() const { return m_webViewUnavailable; }
    bool pageLoading() const;
    bool pageFailed() const;

signals:
    void webViewUnavailableChanged();
    void pageStateChanged();

protected:
    void init() override;
    void deactivate() override;
    void enterBackground() override;
    void enterForeground() override;

    // Gives the new web view its content (an HTML string or an address).
    virtual void loadContent(platform::WebView &view) = 0;
    // Runs after the web view is disposed on leave.
    virtual void afterDispose() {}
    // True: the view stays hidden until its page is shown, and the page draws the screen's
    // own loading and failure states in its place.
    virtual bool showsOwnPageStates() const { return false; }

private:
    void resize();
    void followPageState();

    platform::WebView *m_webView = nullptr; // owned
    QRectF m_myRect;
    bool m_webViewUnavailable = false;
};

} // namespace ui
