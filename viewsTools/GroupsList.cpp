#include "viewsTools/GroupsList.h"

#include "platform/AsyncConnection.h"
#include "platform/Xml.h"
#include "services/Replies.h"
#include "store/PercentEscape.h"
#include "viewsTools/GroupRows.h"

namespace viewsTools {

GroupsList::GroupsList(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_list(GroupsListInnerClass0::functions())
{
    setTitle(QStringLiteral("Groups List"));
    const platform::xml::Node profile = record.value<platform::xml::Node>();
    QVariantList entries;
    for (const platform::xml::Node &group : profile.child(u"groups").children(u"group"))
        entries.append(QVariant::fromValue(group));
    m_list.setRecords(entries);
}

GroupsList::~GroupsList() = default;

void GroupsList::saveGroup(int row)
{
    // One save per visit: a second tap while the first is stored would save twice.
    if (m_connection)
        return;
    const platform::xml::Node group = m_list.recordAt(row).value<platform::xml::Node>();
    if (group.isNull())
        return;
    // The 64-bit ID stays text; it never passes through a number.
    m_groupValues = {group.childText(u"groupID64"), services::pictureAddress(group.childText(u"avatarFull")),
                     store::escape(group.childText(u"groupName")), store::escape(group.childText(u"groupURL")),
                     store::escape(group.childText(u"headline"))};
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &GroupsList::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void GroupsList::openDatabaseHandler()
{
    m_connection->execute(QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, "
                                         "groupHeadline) VALUES (?, ?, ?, ?, ?)"),
                          m_groupValues, [this](const QVariantList &) { openDatabaseResult(); });
}

void GroupsList::openDatabaseResult()
{
    push(QStringLiteral("viewsTools.GroupsView"));
}

} // namespace viewsTools
