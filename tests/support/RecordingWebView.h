#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>

#include "platform/WebViewLayer.h"

namespace testing_support {

// A web view that remembers every call, for tests: the app itself never makes one.
class RecordingWebView : public platform::WebView
{
    Q_OBJECT
public:
    using platform::WebView::WebView;

    void loadHtml(const QString &html) override;
    void loadUrl(const QUrl &url, const QUrl &referrer = QUrl()) override;
    void setGeometry(const QRect &devicePixels) override { m_geometry = devicePixels; }
    QRect geometry() const override { return m_geometry; }
    void setInterceptNavigation(bool intercept) override { m_intercept = intercept; }
    void setPageVisible(bool visible) override { m_pageVisible = visible; }
    void setSuspended(bool suspended) override { m_suspended = suspended; }

    QString html() const { return m_html; }
    QUrl url() const { return m_url; }
    QUrl referrer() const { return m_referrer; }
    bool interceptsNavigation() const { return m_intercept; }
    int loadCount() const { return m_loadCount; }
    bool pageVisible() const { return m_pageVisible; }
    bool suspended() const { return m_suspended; }
    // Acts as the engine reporting where the load stands.
    void simulatePageState(PageState state) { notePageState(state); }

    // Acts as the page starting a navigation in its main frame, the way a tapped link does
    // (`tapped`) or a script does; the view's own rule decides. True when it was reported.
    bool simulatePageNavigation(const QUrl &url, bool tapped = true);
    // Reports `url` as a view whose page left for it would, whatever it is (what the screen
    // does with a report is then the screen's own decision).
    void simulateReport(const QUrl &url) { emit navigationRequested(url); }

private:
    QString m_html;
    QUrl m_url;
    QUrl m_referrer;
    QRect m_geometry;
    bool m_intercept = false;
    bool m_pageVisible = true;
    bool m_suspended = false;
    int m_loadCount = 0;
};

class RecordingWebViewFactory : public platform::WebViewFactory
{
public:
    platform::WebView *create(QObject *parent) override;

    // Views come from `factory` from now on (the app's own, unrecorded); null: recorded ones again.
    void createWith(platform::WebViewFactory *factory) { m_instead = factory; }

    // Views created here that still exist.
    int liveViews() const;
    QList<RecordingWebView *> views() const;
    // The newest view that still exists, or null.
    RecordingWebView *lastView() const;
    int createdCount() const { return int(m_views.size()); }

private:
    QList<QPointer<RecordingWebView>> m_views;
    platform::WebViewFactory *m_instead = nullptr;
};

} // namespace testing_support
