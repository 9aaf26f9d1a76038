#pragma once

#include <QString>
#include <QVariant>

#include "ui/RowListModel.h"

namespace viewsTools {

// A row of the item schema list: the item's picture, its display name and its type. The row
// record is the schema's `item` element (a platform::xml::Node in a QVariant).
struct ItemSchemaViewInnerClass0
{
    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static QString myMessageFunction(const QVariant &record);

    static ui::RowFunctions functions();
};

} // namespace viewsTools
