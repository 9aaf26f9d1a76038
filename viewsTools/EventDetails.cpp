#include "viewsTools/EventDetails.h"

#include "platform/WebViewLayer.h"
#include "services/Settings.h"
#include "ui/AppContext.h"
#include "viewsNews/SteamBBCode.h"

namespace viewsTools {

EventDetails::EventDetails(ui::AppContext &context, const QVariant &record)
    : viewsNews::ArticleScreen(context, record, QStringLiteral("description"))
{
}

QString EventDetails::body() const
{
    const QString description = viewsNews::ArticleScreen::body();
    return context().settings.today() ? viewsNews::steamRenderedBody(description) : description;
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
