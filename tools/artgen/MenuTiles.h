#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace artgen {

struct MenuTile
{
    QString file;       // menu/<file>.png
    QString title;      // drawn in the display face
    QColor accent;
    char32_t glyph;     // Material Design Icons
};

// The five main-menu banners, 640 x 200, in menu order.
const QList<MenuTile> &menuTiles();
QImage drawMenuTile(const MenuTile &tile);

} // namespace artgen
