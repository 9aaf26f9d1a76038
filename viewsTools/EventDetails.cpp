#include "viewsTools/EventDetails.h"

#include "platform/WebViewLayer.h"

namespace viewsTools {

EventDetails::EventDetails(ui::AppContext &context, const QVariant &record)
    : viewsNews::ArticleScreen(context, record, QStringLiteral("description"))
{
}

void EventDetails::loadContent(platform::WebView &view)
{
    // Watching before the page loads catches what it starts at once. Loading the page itself
    // is never reported.
    view.setInterceptNavigation(true);
    viewsNews::ArticleScreen::loadContent(view);
}

void EventDetails::pageLeaves(const QUrl &url)
{
    openLink(url);
}

void EventDetails::openLink(const QUrl &url)
{
    openOutside(url);
}

} // namespace viewsTools
