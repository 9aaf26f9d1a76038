#include "viewsNews/ArticleScreen.h"

#include "platform/Display.h"
#include "platform/SystemBrowser.h"
#include "platform/WebViewLayer.h"
#include "services/Settings.h"
#include "ui/AppContext.h"
#include "viewsNews/ArticlePage.h"

namespace viewsNews {

ArticleScreen::ArticleScreen(ui::AppContext &context, const QVariant &record, const QString &bodyElement)
    : ui::WebViewScreen(context, record), m_bodyElement(bodyElement)
{
    setTitle(item().childText(u"title"));
}

platform::xml::Node ArticleScreen::item() const
{
    return record().value<platform::xml::Node>();
}

int ArticleScreen::fontPercent() const
{
    return qRound(defaultFontPercent * context().display.fontScale());
}

QString ArticleScreen::body() const
{
    return item().childText(m_bodyElement);
}

QString ArticleScreen::page() const
{
    return articlePage(body(), fontPercent(), context().settings.today() ? todayArticleRules() : QString());
}

void ArticleScreen::loadContent(platform::WebView &view)
{
    // What the web view reports it cannot show itself (steam:, mailto:) goes to the system.
    connect(&view, &platform::WebView::navigationRequested, this, &ArticleScreen::pageLeaves);
    view.loadHtml(page());
}

void ArticleScreen::pageLeaves(const QUrl &url)
{
    openOutside(url);
}

void ArticleScreen::openOutside(const QUrl &url)
{
    // Feeds are outside input: a local file, data or script address is never opened.
    if (!platform::isRefusedAddress(url))
        context().browser.openUrl(url);
}

} // namespace viewsNews
