#include "viewsNews/NewsItemDetails.h"

namespace viewsNews {

NewsItemDetails::NewsItemDetails(ui::AppContext &context, const QVariant &record)
    : ArticleScreen(context, record, QStringLiteral("contents"))
{
}

} // namespace viewsNews
