#pragma once

#include "ui/Screen.h"

namespace viewsTools {

// One item definition of the item schema: its picture, name, type and description. The
// data record is the schema's `item` element; the banner shows while the screen is active.
class ItemDetailsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QString itemName READ itemName CONSTANT)
    Q_PROPERTY(QString itemType READ itemType CONSTANT)
    Q_PROPERTY(QString itemDescription READ itemDescription CONSTANT)

public:
    ItemDetailsView(ui::AppContext &context, const QVariant &record);

    bool showsBanner() const override { return true; }

    QString picture() const { return m_picture; }
    QString itemName() const { return m_name; }
    QString itemType() const { return m_type; }
    QString itemDescription() const { return m_description; }

private:
    QString m_picture;
    QString m_name;
    QString m_type;
    QString m_description;
};

} // namespace viewsTools
