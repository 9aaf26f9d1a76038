#include "viewsNews/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsNews/AddFeedView.h"
#include "viewsNews/NewsDetails.h"
#include "viewsNews/NewsItemDetails.h"
#include "viewsNews/NewsView.h"
#include "viewsNews/RSSDetails.h"
#include "viewsNews/RSSView.h"

namespace viewsNews {

namespace {

QUrl pageUrl(const char *file)
{
    return ui::ScreenRegistry::pageUrl(QStringLiteral("viewsNews"), QString::fromUtf8(file));
}

} // namespace

void registerScreens(ui::ScreenRegistry &registry)
{
    registry.add<NewsView>(QStringLiteral("viewsNews.NewsView"), pageUrl("NewsView.qml"));
    registry.add<AddFeedView>(QStringLiteral("viewsNews.AddFeedView"), pageUrl("AddFeedView.qml"));
    registry.add<NewsDetails>(QStringLiteral("viewsNews.NewsDetails"), pageUrl("NewsDetails.qml"));
    registry.add<NewsItemDetails>(QStringLiteral("viewsNews.NewsItemDetails"), pageUrl("NewsItemDetails.qml"));
    registry.add<RSSView>(QStringLiteral("viewsNews.RSSView"), pageUrl("RSSView.qml"));
    registry.add<RSSDetails>(QStringLiteral("viewsNews.RSSDetails"), pageUrl("RSSDetails.qml"));
}

} // namespace viewsNews
