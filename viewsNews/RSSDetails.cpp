#include "viewsNews/RSSDetails.h"

namespace viewsNews {

RSSDetails::RSSDetails(ui::AppContext &context, const QVariant &record)
    : ArticleScreen(context, record, QStringLiteral("description"))
{
}

void RSSDetails::openInBrowser()
{
    const QString link = item().childText(u"link").trimmed();
    if (!link.isEmpty())
        openOutside(QUrl(link));
}

} // namespace viewsNews
