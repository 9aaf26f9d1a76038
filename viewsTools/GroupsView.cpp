#include "viewsTools/GroupsView.h"

#include "platform/AsyncConnection.h"
#include "viewsTools/GroupRows.h"

namespace viewsTools {

GroupsView::GroupsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_groupsList(GroupsViewInnerClass0::functions())
{
    setTitle(QStringLiteral("Groups & Clans"));
}

GroupsView::~GroupsView() = default;

void GroupsView::init()
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &GroupsView::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void GroupsView::openDatabaseHandler()
{
    m_connection->execute(QStringLiteral("SELECT * FROM users_groups"), {},
                          [this](const QVariantList &rows) { openDatabaseResult(rows); });
}

void GroupsView::openDatabaseResult(const QVariantList &rows)
{
    // Rows stay as stored; the row class unescapes for display.
    m_groupsList.setRecords(rows);
}

void GroupsView::back()
{
    // After a group is saved the stack holds the earlier groups screens too; skip them all.
    popToFirst();
}

void GroupsView::addGroup()
{
    push(QStringLiteral("viewsTools.AddGroup"));
}

void GroupsView::openGroup(int row)
{
    const QVariant group = m_groupsList.recordAt(row);
    if (group.isValid())
        push(QStringLiteral("viewsTools.GroupDetails"), group);
}

} // namespace viewsTools
