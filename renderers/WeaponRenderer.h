#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/Xml.h"
#include "ui/RowListModel.h"

namespace renderers {

// A CS:S weapon row: the weapon's picture and name over the site's ready-made shots, kills,
// hits and accuracy from `stats`/`weapons` of the stats page. The row record is the weapon
// entry (`label`, `name`) with the four figure texts added by row().
struct WeaponRenderer
{
    struct Figures
    {
        QString shotsTxt;
        QString killsTxt;
        QString hitsTxt;
        QString accTxt;
    };

    static Figures figures(const QString &weaponId, const platform::xml::Node &statsPage);
    static QVariantMap row(const QString &label, const QString &weaponId, const platform::xml::Node &statsPage);

    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static ui::RowFunctions functions();
};

} // namespace renderers
