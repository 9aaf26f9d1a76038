#pragma once

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace viewsStats {

// A CS:S player's last match as the stats page (the data record) gives it under
// `stats`/`lastmatch`: the favourite weapon's picture and name, and 15 figures.
class LastMatchView : public ui::FigureScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString favouriteWeaponPicture READ favouriteWeaponPicture CONSTANT)
    Q_PROPERTY(QString favouriteWeaponName READ favouriteWeaponName CONSTANT)

public:
    LastMatchView(ui::AppContext &context, const QVariant &record);

    static QList<ui::Figure> lastMatchFigures(const platform::xml::Node &statsPage);

    QString favouriteWeaponPicture() const { return m_picture; }
    QString favouriteWeaponName() const { return m_weaponName; }

private:
    QString m_picture;
    QString m_weaponName;
};

} // namespace viewsStats
