#pragma once

#include <QVariantList>

#include "ui/Screen.h"

namespace services {
struct CatalogueEntry;
}

namespace viewsTools {

// One item definition of the item schema: its picture, name, type and description. The
// data record is the schema's `item` element, or in today's forms an item of the catalogue,
// which also gives its rarity (in its colour) and the facts the catalogue holds; the banner
// shows while the screen is active.
class ItemDetailsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QString itemName READ itemName CONSTANT)
    Q_PROPERTY(QString itemType READ itemType CONSTANT)
    Q_PROPERTY(QString itemDescription READ itemDescription CONSTANT)
    Q_PROPERTY(QString rarity READ rarity CONSTANT)
    Q_PROPERTY(QString rarityColor READ rarityColor CONSTANT)
    // Rows of {caption, value}, in the order shown.
    Q_PROPERTY(QVariantList facts READ facts CONSTANT)

public:
    struct Fact
    {
        QString caption;
        QString value;
        bool operator==(const Fact &other) const { return caption == other.caption && value == other.value; }
    };

    ItemDetailsView(ui::AppContext &context, const QVariant &record);

    bool showsBanner() const override { return true; }

    // What the catalogue holds of an item beyond its name, type and description; a fact the
    // catalogue does not give is left out.
    static QList<Fact> catalogueFacts(const services::CatalogueEntry &entry);
    // The catalogue's description as plain text: its markup and its escaped line breaks undone.
    static QString plainDescription(const QString &markup);
    // A float of the wear range, with two decimals, or three when it needs them ("0.06", "0.565").
    static QString floatText(double value);

    QString picture() const { return m_picture; }
    QString itemName() const { return m_name; }
    QString itemType() const { return m_type; }
    QString itemDescription() const { return m_description; }
    QString rarity() const { return m_rarity; }
    QString rarityColor() const { return m_rarityColor; }
    QVariantList facts() const;

private:
    void readCatalogueEntry(const services::CatalogueEntry &entry);

    QString m_picture;
    QString m_name;
    QString m_type;
    QString m_description;
    QString m_rarity;
    QString m_rarityColor;
    QList<Fact> m_facts;
};

} // namespace viewsTools
