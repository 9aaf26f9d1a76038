#include "support/RecordingWebView.h"

namespace testing_support {

void RecordingWebView::loadHtml(const QString &html)
{
    m_html = html;
    m_url = QUrl();
    m_referrer = QUrl();
    ++m_loadCount;
}

void RecordingWebView::loadUrl(const QUrl &url, const QUrl &referrer)
{
    m_url = url;
    m_referrer = referrer;
    m_html.clear();
    ++m_loadCount;
}

bool RecordingWebView::simulatePageNavigation(const QUrl &url, bool tapped)
{
    if (tapped)
        noteUserTap();
    if (decidePageNavigation(url, m_intercept, true, tapped) != platform::PageNavigation::Report)
        return false;
    emit navigationRequested(url);
    return true;
}

platform::WebView *RecordingWebViewFactory::create(QObject *parent)
{
    if (m_instead)
        return m_instead->create(parent);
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

} // namespace testing_support
