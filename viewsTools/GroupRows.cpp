#include "viewsTools/GroupRows.h"

#include "platform/Xml.h"
#include "services/Replies.h"
#include "store/PercentEscape.h"

namespace viewsTools {

namespace {

QString column(const QVariant &row, const char *name)
{
    return row.toMap().value(QString::fromLatin1(name)).toString();
}

QString elementText(const QVariant &node, const char16_t *name)
{
    return node.value<platform::xml::Node>().childText(QStringView(name));
}

} // namespace

QString GroupsViewInnerClass0::myIconFunction(const QVariant &group)
{
    return services::pictureAddress(column(group, "avatarFull"));
}

QString GroupsViewInnerClass0::myLabelFunction(const QVariant &group)
{
    return store::unescape(column(group, "groupName"));
}

QString GroupsViewInnerClass0::myMessageFunction(const QVariant &group)
{
    const QString headline = column(group, "groupHeadline");
    return headline.isEmpty() ? QStringLiteral(" ") : store::unescape(headline);
}

ui::RowFunctions GroupsViewInnerClass0::functions()
{
    return {&myIconFunction, &myLabelFunction, &myMessageFunction};
}

QString GroupsListInnerClass0::myIconFunction(const QVariant &entry)
{
    return services::pictureAddress(elementText(entry, u"avatarMedium"));
}

QString GroupsListInnerClass0::myLabelFunction(const QVariant &entry)
{
    return elementText(entry, u"groupName");
}

QString GroupsListInnerClass0::myMessageFunction(const QVariant &entry)
{
    return elementText(entry, u"headline");
}

ui::RowFunctions GroupsListInnerClass0::functions()
{
    return {&myIconFunction, &myLabelFunction, &myMessageFunction};
}

QString GroupDetailsInnerClass0::myLabelFunction(const QVariant &item)
{
    return elementText(item, u"title");
}

QString GroupDetailsInnerClass0::myMessageFunction(const QVariant &item)
{
    return elementText(item, u"pubDate");
}

ui::RowFunctions GroupDetailsInnerClass0::functions()
{
    return {{}, &myLabelFunction, &myMessageFunction};
}

} // namespace viewsTools
