#include "viewsTools/ItemSchemaViewInnerClass0.h"

#include "platform/Xml.h"
#include "services/CatalogueDownload.h"
#include "services/ItemCatalogue.h"
#include "services/Replies.h"

#include <QStringBuilder>

namespace viewsTools {

using services::CatalogueEntry;
using services::ItemCatalogue;

namespace {

QString itemText(const QVariant &record, QStringView child)
{
    return qvariant_cast<platform::xml::Node>(record).childText(child);
}

const CatalogueEntry *catalogueEntry(const QVariant &record)
{
    if (record.metaType() != QMetaType::fromType<CatalogueEntry>())
        return nullptr;
    const auto *entry = static_cast<const CatalogueEntry *>(record.constData());
    return entry->isValid() ? entry : nullptr;
}

} // namespace

QString ItemSchemaViewInnerClass0::myIconFunction(const QVariant &record)
{
    if (const CatalogueEntry *entry = catalogueEntry(record))
        return services::pictureAddress(ItemCatalogue::text(entry->item().image));
    return services::pictureAddress(itemText(record, u"image_url"));
}

QString ItemSchemaViewInnerClass0::myLabelFunction(const QVariant &record)
{
    if (const CatalogueEntry *entry = catalogueEntry(record))
        return ItemCatalogue::text(entry->item().name);
    return itemText(record, u"item_name");
}

// The catalogue's kind of item, and its category where it has one ("Skin · Pistols").
QString ItemSchemaViewInnerClass0::myMessageFunction(const QVariant &record)
{
    if (const CatalogueEntry *entry = catalogueEntry(record)) {
        const ItemCatalogue::Item &item = entry->item();
        const QString kind = ItemCatalogue::kindLabel(item.kind);
        if (item.category.empty())
            return kind;
        return kind % QStringLiteral(" \u00B7 ") % ItemCatalogue::text(item.category);
    }
    return itemText(record, u"item_type_name");
}

QString ItemSchemaViewInnerClass0::rarityColour(const QVariant &record)
{
    if (const CatalogueEntry *entry = catalogueEntry(record))
        return ItemCatalogue::text(entry->item().rarityColor);
    return {};
}

ui::RowFunctions ItemSchemaViewInnerClass0::functions(const services::Settings &settings)
{
    const auto icon = [&settings](const QVariant &record) {
        if (const CatalogueEntry *entry = catalogueEntry(record))
            return services::cataloguePicture(settings, ItemCatalogue::text(entry->item().image));
        return myIconFunction(record);
    };
    return {icon, &myLabelFunction, &myMessageFunction, &rarityColour};
}

} // namespace viewsTools
