#include "viewsTools/GroupDetails.h"

#include "platform/AsyncConnection.h"
#include "services/Replies.h"
#include "services/SteamRequests.h"
#include "store/PercentEscape.h"
#include "viewsTools/GroupRows.h"
#include "ui/FailureText.h"
#include "ui/UndoBar.h"

namespace viewsTools {

GroupDetails::GroupDetails(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_list(GroupDetailsInnerClass0::functions()), m_loadNews(context.http)
{
    setTitle(store::unescape(column("groupName")));
    connect(&m_loadNews, &platform::XmlService::result, this, &GroupDetails::loadNews_resultHandler);
    // A failed feed leaves the list empty, with a line saying so; no retry.
    connect(&m_loadNews, &platform::XmlService::fault, this, &GroupDetails::loadNews_faultHandler);
}

GroupDetails::~GroupDetails() = default;

QString GroupDetails::column(const char *name) const
{
    return record().toMap().value(QString::fromLatin1(name)).toString();
}

QString GroupDetails::picture() const
{
    return services::pictureAddress(column("avatarFull"));
}

QString GroupDetails::headline() const
{
    return store::unescape(column("groupHeadline"));
}

void GroupDetails::init()
{
    const QUrl events = services::groupEvents(context().settings, store::unescape(column("groupURL")));
    // A row saved without its URL name names no feed to ask for.
    if (events.isEmpty()) {
        showFailure(ui::FailureCause::NotFound);
        return;
    }
    m_loadNews.setUrl(events);
    m_loadNews.send();
}

void GroupDetails::loadNews_resultHandler(const platform::xml::Node &root)
{
    // A page of another kind (an error page sent as 200) is no feed of no events.
    if (root.name() != QLatin1String("rss")) {
        showFailure(ui::failureCauseOfWrongReply(root));
        return;
    }
    QVariantList items;
    for (const platform::xml::Node &item : root.child(u"channel").children(u"item"))
        items.append(QVariant::fromValue(item));
    m_list.setRecords(items);
    setStateText(items.isEmpty() ? QStringLiteral("This group has no events.") : QString());
}

void GroupDetails::loadNews_faultHandler()
{
    showFailure(ui::failureCauseOfStatus(m_loadNews.faultStatus()));
}

void GroupDetails::showFailure(ui::FailureCause cause)
{
    m_list.setRecords({});
    setStateText(ui::couldNotLoadText(QStringLiteral("the events"), cause));
}

void GroupDetails::setStateText(const QString &text)
{
    if (text == m_stateText)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void GroupDetails::openEvent(int row)
{
    const QVariant item = m_list.recordAt(row);
    if (item.isValid())
        push(QStringLiteral("viewsTools.EventDetails"), item);
}

void GroupDetails::deleteUserGroup()
{
    if (m_connection)
        return;
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &GroupDetails::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void GroupDetails::openDatabaseHandler()
{
    // Every row of this group goes, however often it was saved.
    ui::deleteWithUndo(*m_connection, context().navigator, context().databasePath(), QStringLiteral("users_groups"),
                       QStringLiteral("groupID"), column("groupID"), QStringLiteral("Group deleted"),
                       [this] { openDatabaseResult(); });
}

void GroupDetails::openDatabaseResult()
{
    pop();
}

} // namespace viewsTools
