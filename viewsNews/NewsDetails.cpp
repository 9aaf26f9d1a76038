#include "viewsNews/NewsDetails.h"

#include "viewsNews/NewsRows.h"
#include "viewsNews/NewsSource.h"
#include "services/Settings.h"
#include "ui/AppContext.h"
#include "ui/FailureText.h"

namespace viewsNews {

NewsDetails::NewsDetails(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_newsList(NewsDetailsInnerClass0::functions(context.settings.today())), m_newsService(context.http)
{
    setTitle(record.toMap().value(source::label).toString());
    connect(&m_newsService, &platform::XmlService::result, this, &NewsDetails::newsService_resultHandler);
    connect(&m_newsService, &platform::XmlService::fault, this, &NewsDetails::faultHandler);
}

void NewsDetails::init()
{
    setBusy(true);
    m_newsService.setUrl(QUrl(record().toMap().value(source::url).toString()));
    m_newsService.send();
}

void NewsDetails::newsService_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    QVariantList items;
    for (const platform::xml::Node &item : root.child(u"newsitems").children(u"newsitem"))
        items.append(QVariant::fromValue(item));
    m_newsList.setRecords(items);
    setStateText(items.isEmpty() ? QStringLiteral("No news to show.") : QString());
}

void NewsDetails::faultHandler()
{
    setBusy(false);
    setStateText(ui::couldNotLoadText(QStringLiteral("the news"), ui::failureCauseOfStatus(m_newsService.faultStatus())));
}

void NewsDetails::openItem(int row)
{
    const QVariant item = m_newsList.recordAt(row);
    if (item.isValid())
        push(QStringLiteral("viewsNews.NewsItemDetails"), item);
}

void NewsDetails::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void NewsDetails::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

} // namespace viewsNews
