#include "viewsTools/GroupsList.h"

#include "platform/AsyncConnection.h"
#include "platform/Xml.h"
#include "services/Replies.h"
#include "services/SteamRequests.h"
#include "store/PercentEscape.h"
#include "viewsTools/GroupRows.h"

namespace viewsTools {

namespace {

const char16_t *const groupFields[] = {u"groupName", u"groupURL", u"headline", u"avatarIcon", u"avatarMedium",
                                       u"avatarFull"};

// A profile's group entry made from a group's details, so the list and the save read one form.
platform::xml::Node groupEntry(const QString &groupId64, const platform::xml::Node &details)
{
    QByteArray xml = "<group isPrimary=\"0\"><groupID64>" + groupId64.toHtmlEscaped().toUtf8() + "</groupID64>";
    for (const char16_t *field : groupFields)
        xml += details.child(QStringView(field)).toXml();
    xml += "</group>";
    return platform::xml::Document::parse(std::move(xml)).root();
}

bool hasGroupUrl(const platform::xml::Node &group)
{
    return !group.childText(u"groupURL").trimmed().isEmpty();
}

} // namespace

GroupsList::GroupsList(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_list(GroupsListInnerClass0::functions()), m_loadGroupService(context.http)
{
    setTitle(QStringLiteral("Groups List"));
    const platform::xml::Node profile = record.value<platform::xml::Node>();
    m_entries = profile.child(u"groups").children(u"group");
    if (!context.settings.today()) {
        QVariantList entries;
        for (const platform::xml::Node &group : std::as_const(m_entries))
            entries.append(QVariant::fromValue(group));
        m_list.setRecords(entries);
        return;
    }
    connect(&m_loadGroupService, &platform::XmlService::result, this, &GroupsList::loadGroupService_resultHandler);
    connect(&m_loadGroupService, &platform::XmlService::fault, this, &GroupsList::loadGroupService_faultHandler);
    lookUpNextGroup();
}

// Lists the entries that need no look-up up to the next one that does, and looks that one up.
void GroupsList::lookUpNextGroup()
{
    while (m_nextEntry < m_entries.size()) {
        const platform::xml::Node &group = m_entries.at(m_nextEntry);
        if (hasGroupUrl(group)) {
            m_list.append({QVariant::fromValue(group)});
            ++m_nextEntry;
            continue;
        }
        const QUrl address = services::groupDetails(context().settings, group.childText(u"groupID64"));
        if (address.isEmpty()) {
            ++m_nextEntry;
            continue;
        }
        setBusy(true);
        m_loadGroupService.setUrl(address);
        m_loadGroupService.send();
        return;
    }
    setBusy(false);
}

void GroupsList::loadGroupService_resultHandler(const platform::xml::Node &root)
{
    const QString groupId64 = m_entries.at(m_nextEntry).childText(u"groupID64");
    ++m_nextEntry;
    // Steam's "no such group" reply, an outage's page or another group's details list nothing.
    if (root.name() == QLatin1String("memberList") && root.childText(u"groupID64") == groupId64) {
        const platform::xml::Node entry = groupEntry(groupId64, root.child(u"groupDetails"));
        if (hasGroupUrl(entry))
            m_list.append({QVariant::fromValue(entry)});
    }
    lookUpNextGroup();
}

void GroupsList::loadGroupService_faultHandler()
{
    ++m_nextEntry;
    lookUpNextGroup();
}

void GroupsList::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

GroupsList::~GroupsList() = default;

void GroupsList::saveGroup(int row)
{
    // One save per visit: a second tap while the first is stored would save twice.
    if (m_connection)
        return;
    const platform::xml::Node group = m_list.recordAt(row).value<platform::xml::Node>();
    // Without its URL name the group's events could never be asked for.
    if (group.isNull() || !hasGroupUrl(group))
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
