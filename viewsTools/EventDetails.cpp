#include "viewsTools/EventDetails.h"

#include "platform/WebViewLayer.h"

namespace viewsTools {

EventDetails::EventDetails(ui::AppContext &context, const QVariant &record)
    : viewsNews::ArticleScreen(context, record, QStringLiteral("description"))
{
}

void EventDetails::loadContent(platform::WebView &view)
{
    viewsNews::ArticleScreen::loadContent(view);
    // Loading the page itself is never reported; only what the page starts afterwards.
    view.setInterceptNavigation(true);
    connect(&view, &platform::WebView::navigationRequested, this, &EventDetails::openLink);
}

void EventDetails::openLink(const QUrl &url)
{
    openOutside(url);
}

} // namespace viewsTools
