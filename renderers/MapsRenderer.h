#pragma once

#include <QVariant>

#include "ui/RowListModel.h"

namespace renderers {

// A CS:S map row: no logic of its own; it shows the map entry's `label`, `rounds`, `win` and
// `pct` as the site sent them, with the picture of the map `name`.
struct MapsRenderer
{
    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static ui::RowFunctions functions();
};

} // namespace renderers
