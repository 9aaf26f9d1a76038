#include "viewsNews/NewsItemDetails.h"

#include "services/Settings.h"
#include "ui/AppContext.h"
#include "viewsNews/SteamBBCode.h"

namespace viewsNews {

NewsItemDetails::NewsItemDetails(ui::AppContext &context, const QVariant &record)
    : ArticleScreen(context, record, QStringLiteral("contents"))
{
    if (context.settings.today())
        setTitle(steamNewsTitle(item().childText(u"title")));
}

QString NewsItemDetails::body() const
{
    return steamNewsBody(item(), context().settings);
}

} // namespace viewsNews
