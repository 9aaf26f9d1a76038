#pragma once

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace viewsStats {

// Lifetime counts of a CS:S player, as the stats page (the data record) gives them under
// `stats`/`lifetime`.
class LifetimeStats : public ui::FigureScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    LifetimeStats(ui::AppContext &context, const QVariant &record);

    static QList<ui::Figure> lifetimeFigures(const platform::xml::Node &statsPage);
};

} // namespace viewsStats
