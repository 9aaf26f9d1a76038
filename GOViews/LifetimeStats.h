#pragma once

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace GOViews {

// Lifetime counts of the player, from the CS:GO summary's stats reply (the data record).
class LifetimeStats : public ui::FigureScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    LifetimeStats(ui::AppContext &context, const QVariant &record);

    // weaponsDonatedTxt, molotovTxt, knifefightTxt and hegrenadeTxt, then the 14 other counts.
    static QList<ui::Figure> lifetimeFigures(const platform::xml::Node &reply);

protected:
    void init() override;
};

} // namespace GOViews
