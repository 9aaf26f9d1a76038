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

public:
    using Screen::Screen;
    ~WebViewScreen() override;

    // The page reports where its placeholder lies (layout units, relative to the content area)
    // each time it changes, a rotation or window resize included.
    Q_INVOKABLE void setPlaceholder(qreal x, qreal y, qreal width, qreal height);
    QRect webViewRect() const;
    platform::WebView *webView() const { return m_webView; }
    bool webViewUnavailable() const { return m_webViewUnavailable; }

signals:
    void webViewUnavailableChanged();

protected:
    void init() override;
    void deactivate() override;

    // Gives the new web view its content (an HTML string or an address).
    virtual void loadContent(platform::WebView &view) = 0;
    // Runs after the web view is disposed on leave.
    virtual void afterDispose() {}

private:
    void resize();

    platform::WebView *m_webView = nullptr; // owned
    QRectF m_myRect;
    bool m_webViewUnavailable = false;
};

} // namespace ui
