#pragma once

#include <QColor>
#include <QImage>

namespace artgen {

constexpr int kHighestQuality = 20;

// The colour of an item quality; invalid for qualities without one (14 and above).
QColor qualityColour(int quality);

// An inventory cell background, 128 x 86. Quality 0 is the empty slot.
QImage drawQuality(int quality);

} // namespace artgen
