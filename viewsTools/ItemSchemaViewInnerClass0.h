#pragma once

#include <QString>
#include <QVariant>

#include "ui/RowListModel.h"

namespace services {
struct Settings;
}

namespace viewsTools {

// A row of the item schema list: the item's picture, its display name and its type. The row
// record is the schema's `item` element (a platform::xml::Node in a QVariant), or in today's
// forms an item of the catalogue (a services::CatalogueEntry), whose row also shows its
// rarity's colour and gives its kind as the type.
struct ItemSchemaViewInnerClass0
{
    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static QString myMessageFunction(const QVariant &record);
    static QString rarityColour(const QVariant &record);

    // `settings` (which outlive the list) place the catalogue's pictures on their host.
    static ui::RowFunctions functions(const services::Settings &settings);
};

} // namespace viewsTools
