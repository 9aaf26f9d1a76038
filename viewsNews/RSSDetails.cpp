#include "viewsNews/RSSDetails.h"

#include "services/Settings.h"
#include "ui/AppContext.h"
#include "viewsNews/SteamBBCode.h"

namespace viewsNews {

RSSDetails::RSSDetails(ui::AppContext &context, const QVariant &record)
    : ArticleScreen(context, record, QStringLiteral("description"))
{
}

QString RSSDetails::body() const
{
    const QString description = ArticleScreen::body();
    return context().settings.today() ? steamRenderedBody(description) : description;
}

void RSSDetails::openInBrowser()
{
    const QString link = item().childText(u"link").trimmed();
    if (!link.isEmpty())
        openOutside(QUrl(link));
}

} // namespace viewsNews
