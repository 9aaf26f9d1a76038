#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/Xml.h"
#include "ui/RowListModel.h"

namespace renderers {

// A CS:GO weapon row: the weapon's picture and name over its shots, kills, hits and accuracy,
// read from the stats reply of the screen that holds the list. The row record is the weapon
// entry (`label`, `name`) with the four figure texts added by row().
struct GOWeaponRenderer
{
    struct Figures
    {
        QString totalShotsTxt;
        QString totalKillsTxt;
        QString totalHitsTxt;
        QString accuracyTxt;
    };

    static Figures figures(const QString &weaponId, const platform::xml::Node &stats);
    // The entry with its figures, as the list shows it.
    static QVariantMap row(const QString &label, const QString &weaponId, const platform::xml::Node &stats);

    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static ui::RowFunctions functions();
};

} // namespace renderers
