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
// The same banner drawn at `size` pixels, so the menu shows it without scaling it first.
QImage drawMenuTile(const MenuTile &tile, QSize size);
// The size a banner is drawn at on a phone held upright (344 x 108 layout units), in pixels
// of a density class.
QSize menuTileSize(int density);

} // namespace artgen
