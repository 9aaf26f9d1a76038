#pragma once

#include <QString>
#include <QVariantMap>

#include "ui/RowListModel.h"

namespace renderers {

// A CS:GO map row: the map's picture and name over its rounds, rounds won and win percentage.
// The row record is the map entry of MapStatsView (`label`, `name`, and `rounds` and `win`
// when the reply has them) with the three figure texts added by row().
struct GOMapsRenderer
{
    struct Figures
    {
        QString roundsTxt;
        QString winTxt;
        QString winPct;
    };

    static Figures figures(const QVariantMap &entry);
    static QVariantMap row(const QVariantMap &entry);

    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static ui::RowFunctions functions();
};

} // namespace renderers
