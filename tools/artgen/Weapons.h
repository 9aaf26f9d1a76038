#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// A weapon tile, 200 x 80: a light silhouette of the weapon on a transparent ground
// (the rows that show it are black). Null image for an unknown shape name.
QImage drawWeapon(const QString &shape);

} // namespace artgen
