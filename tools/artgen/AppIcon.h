#pragma once

#include <QImage>

namespace artgen {

// The app icon: an amber shield with a crosshair on a dark rounded square.
QImage drawAppIcon(int size);

} // namespace artgen
