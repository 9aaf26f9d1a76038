#include "viewsTools/ItemSchemaViewInnerClass0.h"

#include "platform/Xml.h"
#include "services/Replies.h"

namespace viewsTools {

namespace {

QString itemText(const QVariant &record, QStringView child)
{
    return qvariant_cast<platform::xml::Node>(record).childText(child);
}

} // namespace

QString ItemSchemaViewInnerClass0::myIconFunction(const QVariant &record)
{
    return services::pictureAddress(itemText(record, u"image_url"));
}

QString ItemSchemaViewInnerClass0::myLabelFunction(const QVariant &record)
{
    return itemText(record, u"item_name");
}

QString ItemSchemaViewInnerClass0::myMessageFunction(const QVariant &record)
{
    return itemText(record, u"item_type_name");
}

ui::RowFunctions ItemSchemaViewInnerClass0::functions()
{
    return {&myIconFunction, &myLabelFunction, &myMessageFunction};
}

} // namespace viewsTools
