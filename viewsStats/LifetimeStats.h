#pragma once

#include "GOViews/FigureScreen.h"
#include "platform/Xml.h"

namespace viewsStats {

// Lifetime counts of a CS:S player, as the stats page (the data record) gives them under
// `stats`/`lifetime`.
class LifetimeStats : public GOViews::FigureScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    LifetimeStats(ui::AppContext &context, const QVariant &record);

    static QList<GOViews::Figure> lifetimeFigures(const platform::xml::Node &statsPage);
};

} // namespace viewsStats
