#pragma once

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace GOViews {

// Figures of the player's last match, from the CS:GO summary's stats reply (the data record):
// the favourite weapon's accuracy, the kill/death ratio, the cost per kill and the counts.
class LastMatchView : public ui::FigureScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString favouriteWeaponPicture READ favouriteWeaponPicture NOTIFY figuresChanged)
    Q_PROPERTY(QString favouriteWeaponName READ favouriteWeaponName NOTIFY figuresChanged)

public:
    LastMatchView(ui::AppContext &context, const QVariant &record);

    // accuracyTxt, kdratioTxt and costkillTxt, then the 13 other figures.
    static QList<ui::Figure> lastMatchFigures(const platform::xml::Node &reply);

    QString favouriteWeaponPicture() const { return m_picture; }
    QString favouriteWeaponName() const { return m_weaponName; }

protected:
    void init() override;

private:
    QString m_picture;
    QString m_weaponName;
};

} // namespace GOViews
