#include "ui/WebViewScreen.h"

#include <cmath>

#include "platform/Display.h"
#include "platform/WebViewLayer.h"

namespace ui {

WebViewScreen::~WebViewScreen()
{
    delete m_webView;
}

void WebViewScreen::setPlaceholder(qreal x, qreal y, qreal width, qreal height)
{
    m_myRect = QRectF(x, y, width, height);
    resize();
}

QRect WebViewScreen::webViewRect() const
{
    const qreal f = context().display.scalingFactor();
    return QRect(int(std::lround(m_myRect.x() * f)), int(std::lround((m_myRect.y() + titleBarHeight) * f)),
                 int(std::lround(m_myRect.width() * f)), int(std::lround(m_myRect.height() * f)));
}

void WebViewScreen::init()
{
    m_webView = context().webViews.create(this);
    if (!m_webView) {
        m_webViewUnavailable = true;
        emit webViewUnavailableChanged();
        return;
    }
    resize();
    if (showsOwnPageStates()) {
        connect(m_webView, &platform::WebView::pageStateChanged, this, &WebViewScreen::followPageState);
        followPageState();
    }
    loadContent(*m_webView);
}

bool WebViewScreen::pageLoading() const
{
    return showsOwnPageStates() && m_webView && m_webView->pageState() == platform::WebView::PageState::Loading;
}

bool WebViewScreen::pageFailed() const
{
    return showsOwnPageStates() && m_webView && m_webView->pageState() == platform::WebView::PageState::Failed;
}

void WebViewScreen::followPageState()
{
    if (m_webView)
        m_webView->setPageVisible(m_webView->pageState() == platform::WebView::PageState::Shown);
    emit pageStateChanged();
}

void WebViewScreen::deactivate()
{
    // Nothing of the web view may stay over the next screen.
    delete m_webView;
    m_webView = nullptr;
    emit pageStateChanged();
    afterDispose();
}

void WebViewScreen::enterBackground()
{
    if (m_webView)
        m_webView->setSuspended(true);
}

void WebViewScreen::enterForeground()
{
    if (m_webView)
        m_webView->setSuspended(false);
}

void WebViewScreen::resize()
{
    if (m_webView && isActive())
        m_webView->setGeometry(webViewRect());
}

} // namespace ui
