#include "viewsTools/ItemDetailsView.h"

#include "platform/Xml.h"
#include "services/CatalogueDownload.h"
#include "services/ItemCatalogue.h"

#include <QTextDocumentFragment>

namespace viewsTools {

using services::ItemCatalogue;

ItemDetailsView::ItemDetailsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record)
{
    setTitle(QStringLiteral("Item Details"));
    if (record.metaType() == QMetaType::fromType<services::CatalogueEntry>()) {
        const auto entry = record.value<services::CatalogueEntry>();
        if (entry.isValid())
            readCatalogueEntry(entry);
        return;
    }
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

void ItemDetailsView::readCatalogueEntry(const services::CatalogueEntry &entry)
{
    const ItemCatalogue::Item &item = entry.item();
    m_picture = services::cataloguePicture(context().settings, ItemCatalogue::text(item.image));
    m_name = ItemCatalogue::text(item.name);
    m_type = ItemCatalogue::kindLabel(item.kind);
    m_description = plainDescription(ItemCatalogue::text(item.description));
    m_rarity = ItemCatalogue::text(item.rarity);
    m_rarityColor = ItemCatalogue::text(item.rarityColor);
    m_facts = catalogueFacts(entry);
}

QList<ItemDetailsView::Fact> ItemDetailsView::catalogueFacts(const services::CatalogueEntry &entry)
{
    QList<Fact> facts;
    if (!entry.isValid())
        return facts;
    const ItemCatalogue::Item &item = entry.item();
    const auto add = [&facts](const char *caption, const QString &value) {
        if (!value.isEmpty())
            facts.append({QString::fromUtf8(caption), value});
    };
    const auto names = [](const QList<ItemCatalogue::Ref> &refs) {
        QStringList all;
        for (const ItemCatalogue::Ref &ref : refs)
            all.append(ItemCatalogue::text(ref.name));
        return all.join(QLatin1Char('\n'));
    };
    add("Weapon", ItemCatalogue::text(item.weapon));
    add("Category", ItemCatalogue::text(item.category));
    add("Pattern", ItemCatalogue::text(item.pattern));
    if (item.minFloat >= 0 && item.maxFloat >= item.minFloat)
        add("Wear range", floatText(item.minFloat) + QStringLiteral(" \u2013 ") + floatText(item.maxFloat));
    QStringList editions;
    if (item.stattrak)
        editions.append(QStringLiteral("StatTrak\u2122"));
    if (item.souvenir)
        editions.append(QStringLiteral("Souvenir"));
    add("Also as", editions.join(QStringLiteral(", ")));
    add("Team", ItemCatalogue::text(item.team));
    add("Collections", names(entry.catalogue->collections(item)));
    add("Cases", names(entry.catalogue->cases(item)));
    return facts;
}

QString ItemDetailsView::plainDescription(const QString &markup)
{
    if (markup.isEmpty())
        return {};
    QString html = markup;
    // The catalogue keeps the game's escaped line breaks as text.
    html.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

QString ItemDetailsView::floatText(double value)
{
    QString text = QString::number(value, 'f', 3);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QVariantList ItemDetailsView::facts() const
{
    QVariantList rows;
    for (const Fact &fact : m_facts)
        rows.append(QVariantMap{{QStringLiteral("caption"), fact.caption}, {QStringLiteral("value"), fact.value}});
    return rows;
}

} // namespace viewsTools
