#include "viewsTools/ItemDetailsView.h"

#include "platform/Xml.h"

namespace viewsTools {

ItemDetailsView::ItemDetailsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record)
{
    setTitle(QStringLiteral("Item Details"));
    const auto item = qvariant_cast<platform::xml::Node>(record);
    // The large picture where the schema has one; most items only carry the small one.
    m_picture = item.childText(u"image_url_large");
    if (m_picture.isEmpty())
        m_picture = item.childText(u"image_url");
    m_name = item.childText(u"item_name");
    if (m_name.isEmpty())
        m_name = item.childText(u"name");
    m_type = item.childText(u"item_type_name");
    m_description = item.childText(u"item_description");
}

} // namespace viewsTools
