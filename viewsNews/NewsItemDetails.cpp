#include "viewsNews/NewsItemDetails.h"

#include "ui/AppContext.h"
#include "viewsNews/SteamBBCode.h"

namespace viewsNews {

NewsItemDetails::NewsItemDetails(ui::AppContext &context, const QVariant &record)
    : ArticleScreen(context, record, QStringLiteral("contents"))
{
}

QString NewsItemDetails::body() const
{
    return steamNewsBody(item(), context().settings);
}

} // namespace viewsNews
