#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// A map tile, 200 x 86: an abstract aerial view, seeded from the map id so every map
// keeps its own look, with the map's name along the bottom.
QImage drawMap(const QString &id, const QString &label);

} // namespace artgen
