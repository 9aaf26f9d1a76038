#pragma once

#include <QString>
#include <QVariant>

#include "ui/RowListModel.h"

namespace viewsTools {

// Rows of the saved groups (users_groups rows, text as stored): picture, name, headline.
struct GroupsViewInnerClass0
{
    static QString myIconFunction(const QVariant &group);
    static QString myLabelFunction(const QVariant &group);
    // One space for an empty headline.
    static QString myMessageFunction(const QVariant &group);
    static ui::RowFunctions functions();
};

// Rows of a profile's group entries (parsed `group` elements).
struct GroupsListInnerClass0
{
    static QString myIconFunction(const QVariant &entry);
    static QString myLabelFunction(const QVariant &entry);
    static QString myMessageFunction(const QVariant &entry);
    static ui::RowFunctions functions();
};

// Rows of a group's event feed: the event's title and its pubDate as written.
struct GroupDetailsInnerClass0
{
    static QString myLabelFunction(const QVariant &item);
    static QString myMessageFunction(const QVariant &item);
    static ui::RowFunctions functions();
};

} // namespace viewsTools
