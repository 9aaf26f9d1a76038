#include "viewsNews/RSSView.h"

#include "platform/AsyncConnection.h"
#include "viewsNews/NewsRows.h"
#include "viewsNews/NewsSource.h"
#include "ui/UndoBar.h"
#include "ui/FailureText.h"

namespace viewsNews {

RSSView::RSSView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_newsList(RSSViewInnerClass0::functions()), m_rssService(context.http)
{
    setTitle(record.toMap().value(source::label).toString());
    connect(&m_rssService, &platform::XmlService::result, this, &RSSView::rssService_resultHandler);
    connect(&m_rssService, &platform::XmlService::fault, this, &RSSView::faultHandler);
}

RSSView::~RSSView() = default;

bool RSSView::canDelete() const
{
    return record().toMap().contains(source::id);
}

void RSSView::init()
{
    // Nothing is read from the database here; the connection serves the delete.
    m_connection = std::make_unique<platform::AsyncConnection>();
    context().openDatabase(*m_connection);
    setBusy(true);
    m_rssService.setUrl(QUrl(record().toMap().value(source::url).toString()));
    m_rssService.send();
}

void RSSView::rssService_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    QVariantList items;
    for (const platform::xml::Node &item : root.child(u"channel").children(u"item"))
        items.append(QVariant::fromValue(item));
    m_newsList.setRecords(items);
    setStateText(items.isEmpty() ? QStringLiteral("This feed has no items.") : QString());
}

void RSSView::faultHandler()
{
    setBusy(false);
    setStateText(ui::couldNotLoadText(QStringLiteral("this feed"), ui::failureCauseOfStatus(m_rssService.faultStatus())));
}

void RSSView::openItem(int row)
{
    const QVariant item = m_newsList.recordAt(row);
    if (item.isValid())
        push(QStringLiteral("viewsNews.RSSDetails"), item);
}

void RSSView::deleteRSS()
{
    if (!canDelete() || !m_connection)
        return;
    // Only this row goes, even when the same address was saved twice.
    ui::deleteWithUndo(*m_connection, context().navigator, context().databasePath(), QStringLiteral("users_rss"),
                       QStringLiteral("id"), record().toMap().value(source::id), QStringLiteral("Feed deleted"),
                       [this] { deleteResult(); });
}

void RSSView::deleteResult()
{
    pop();
}

void RSSView::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void RSSView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

} // namespace viewsNews
