#pragma once

#include <QHash>
#include <QString>
#include <string_view>

#include "platform/Xml.h"

namespace GOViews {

// The cached item schema as the inventory reads it: schema items by `defindex` (compared as
// numbers) and the kill-eater counter type names by `type`. Built once per load.
class BackPackSchema
{
public:
    BackPackSchema() = default;
    explicit BackPackSchema(const platform::xml::Node &root);

    // A text read as a number: surrounding white space ignored, the empty text is 0, anything
    // that is no decimal number is NaN.
    static double readNumber(const QString &text);
    static double readNumber(std::string_view utf8);
    // The shortest decimal text of a number; whole numbers have no decimal point.
    static QString numberText(double value);

    // Node::childText for the hot paths: `localName` is compared as UTF-8 bytes, so nothing is
    // converted to find the child.
    static QString textOf(const platform::xml::Node &parent, const char *localName);

    int itemCount() const { return int(m_items.size()); }
    // The schema item whose `defindex` equals `defindex` as a number; null when none.
    platform::xml::Node item(const QString &defindex) const;
    // The schema item joined with an inventory item (by the inventory item's `defindex`).
    platform::xml::Node definitionOf(const platform::xml::Node &inventoryItem) const;
    QString imageUrl(const QString &defindex) const;
    QString killEaterTypeName(double type) const;

    // "<type name>: <count>" for the inventory item's attribute `attributeDefindex`, whose
    // counter type is the value of the schema item's attribute named `typeAttributeName`
    // (type 0 without one); empty when the item has no such attribute with a value.
    QString counterText(const platform::xml::Node &inventoryItem, double attributeDefindex,
                        QStringView typeAttributeName) const;

private:
    platform::xml::Node itemByNumber(double defindex) const;

    QHash<double, platform::xml::Node> m_items;
    QHash<double, QString> m_killEaterTypes;
};

} // namespace GOViews
