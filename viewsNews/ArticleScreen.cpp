#include "viewsNews/ArticleScreen.h"

#include "platform/SystemBrowser.h"
#include "platform/WebViewLayer.h"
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

QString ArticleScreen::body() const
{
    return item().childText(m_bodyElement);
}

QString ArticleScreen::page() const
{
    return articlePage(body(), fontPercent());
}

void ArticleScreen::loadContent(platform::WebView &view)
{
    view.loadHtml(page());
}

void ArticleScreen::openOutside(const QUrl &url)
{
    // Feeds are outside input: a file:, javascript: or custom-scheme address is not opened.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    context().browser.openUrl(url);
}

} // namespace viewsNews
