#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace artgen {

struct IconSpec
{
    QString name;        // file stem: icons/<name>-<density>.png
    char32_t codepoint;  // Material Design Icons glyph
};

// The title-bar icons, each drawn white for 160, 240 and 320 dpi (24, 36, 48 px).
const QList<IconSpec> &titleBarIcons();
const QList<int> &iconDensities();
int iconPixels(int density);

QImage drawIcon(const IconSpec &icon, int pixels);

} // namespace artgen
